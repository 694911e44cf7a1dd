#pragma once

#include <QString>

// The tests' own folder in the source tree (expected printouts, fixtures).
// Kept out of the compile flags of every test so that building the same
// sources in another checkout reuses compiled objects.
QString testDataDir();
