/*
 * Returns the tests' source folder, taken from the JUXPOS_TEST_DATA_DIR build macro.
 */
#include "test_data_dir.h"

QString testDataDir()
{
    return QStringLiteral(JUXPOS_TEST_DATA_DIR);
}
