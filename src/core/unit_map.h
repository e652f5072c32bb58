#pragma once
// The item of the book each of the 1050 text units belongs to.
#include <QByteArray>
#include <array>

namespace core {

constexpr int kUnitCount = 1050;

// An item code: kind letter ('K' sermon, 'L' letter, 'S' saying, 'H' fourth
// kind) followed by the item's number in decimal ("K12").
class UnitMap {
public:
    UnitMap(); // filled from the fixed item lengths

    // Item code of unit u (1..1050); empty outside that range.
    QByteArray code(int unit) const;

    // First unit whose code equals `code` exactly, searching 1..1050 in order;
    // 0 when none does ("S173" never matches).
    int firstUnitOf(const QByteArray& code) const;

    // Kind letter and number of unit u ('\0' and 0 outside the range).
    char kind(int unit) const;
    int itemNumber(int unit) const;

private:
    struct Entry {
        char kind;
        short number;
    };
    std::array<Entry, kUnitCount + 1> m_units{};
};

// The word that names an item kind ('K', 'L', 'S', 'H'), readable Persian in
// UTF-8; nullptr for any other letter. Windows and the sample disc encode it.
const char* kindWord(char kind);

// The one program-wide map (built on first use; fixed content).
const UnitMap& unitMap();

} // namespace core
