#pragma once
// Sound names are bytes, one per character (Latin-1), in the records, the
// libraries and on the wire. Every window shows them through shown(), so a
// byte above 127 looks the same everywhere, and files what was typed one
// byte per character: a character outside Latin-1 becomes "?".
#include <QLineEdit>
#include <QString>
#include <string>

namespace vx::NameBytes {

inline QString shown(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string bytes(const QString& text) {
    // By code point: a character outside the basic plane is one '?', not two.
    std::string out;
    for (const auto c : text.toUcs4()) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    return out;
}

inline std::string typed(const QLineEdit* field) { return bytes(field->text()); }

}  // namespace vx::NameBytes
