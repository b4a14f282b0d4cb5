#pragma once
// A settings file of the common INI layout, shared with other programs: we
// change only the values we write and keep every other byte as it was.
#include "files/safe_write.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace shell {

// Lines: "[name]" opens a section, "key=value" is a key, a line whose first
// non-blank character is ";" or "#" is a comment, anything else is ignored.
// Section and key names are matched without regard to letter case; blanks
// around a name are not part of it ("  Top = 5" is the key "Top"). Nor are
// the blanks right after the first "=": they are the line's layout, and the
// value is every byte after them up to the line end, blanks at its end
// included. Where a section or a key appears twice, the first one counts.
// Text is UTF-8; a byte-order mark before the first line belongs to no line
// and is kept. Use one for one operation (load, set, save), so that what
// another program wrote to the file in between is kept.
//
// Names given to these functions are plain words: not empty, no "=", "[",
// "]", ";" or "#", no line breaks and no blanks at either end.
class IniFile {
public:
    // A missing or unreadable file, or a folder in its place, reads as empty.
    static IniFile load(const QString &path);
    // Text that belongs to no file; save() refuses it.
    static IniFile parse(const QByteArray &text);

    // nullopt when the section or the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;

    // Changes the text only; save() puts it on the disk, so several keys can
    // be set and the file written once. An existing key keeps its line,
    // spelling and the blanks around its "="; a new key follows the last key
    // of its section; a new section goes at the end. Line breaks in the value
    // become blanks.
    void setValue(QStringView section, QStringView key, QStringView value);

    // Replaces the file as a whole (files::replaceFile). Refuses, so as not
    // to wipe other programs' sections, a file that exists but could not be
    // read. A failure leaves the file as it was.
    files::Saved save() const;

    QByteArray text() const;

private:
    struct Line {
        QByteArray body;  // without its line end
        QByteArray end;   // "\r\n" or "\n"; the last line's may also be "\r" or empty
    };
    struct SectionSpan {
        std::size_t header;
        std::size_t end;  // one past its last line
    };

    IniFile(QString path, const QByteArray &text, bool readable);

    std::optional<SectionSpan> findSection(QStringView section) const;
    std::optional<std::size_t> findKey(const SectionSpan &span, QStringView key) const;
    void insertLine(std::size_t at, QByteArray body);

    QString path_;
    bool readable_ = true;
    QByteArray byteOrderMark_;
    std::vector<Line> lines_;
    QByteArray lineEnd_;  // the file's own style, for the lines we add
};

}  // namespace shell
