#pragma once

#include <QString>

namespace jux {

// How an on-screen keypad builds its entry. Every decimal keypad of the
// program (login, password pad, number pad, order quantity) shares these
// rules and differs only in its length limit.
namespace KeypadEntry {

enum class Key { Digit, Zero, DoubleZero, Point };

// The entry after pressing a key with the given caption:
//  - an empty entry first becomes "0";
//  - the point right after a comma is ignored;
//  - on "0": "0" is ignored, the point gives "0.", any other key replaces the "0";
//  - the caption is appended while the entry is shorter than the limit, so
//    "00" can pass the limit by one.
QString press(const QString &entry, Key key, const QString &caption, int limit);

// Backspace: removes the last character unless the entry is "0"; an entry
// left empty becomes "0".
QString backspace(const QString &entry);

// The key a caption stands for ("0", "00", ".", or a digit).
Key keyFor(const QString &caption);

// The key a keypad button is, by its object name (btnSifir, btnSifir1,
// btnNokta, else a digit): a language file may give the keys other
// captions, the point key a ",", and they must still work as their keys.
Key keyNamed(const QString &objectName);

} // namespace KeypadEntry
} // namespace jux
