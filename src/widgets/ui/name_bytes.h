#pragma once
// Sound names are bytes, one per character (Latin-1), in the records, the
// libraries and on the wire. The dialogs that edit a name show its bytes as
// they are and file what was typed one byte per character: a character
// outside Latin-1 becomes "?".
#include <QLineEdit>
#include <QString>
#include <string>

namespace vx::NameBytes {

inline QString shown(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string typed(const QLineEdit* field) { return field->text().toLatin1().toStdString(); }

}  // namespace vx::NameBytes
