/*
 * Decodes a dialog from the bytes of a compiled resource file and compares it with the template in
 * the code. ReadDialogResource loads the file, walks its entries by their headers and hands the
 * data of the matching one to ParseDialog, which reads the fields strictly in stored order. Both
 * read through cReader, whose failure is sticky: later reads give zero, so the parser can read on
 * and test for failure at the end. DialogDifferences then pairs the controls by position and
 * gathers a line for each unequal field in cDifferences.
 */
#include "resource/dialog_resource.h"

#include <cctype>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

namespace {

constexpr std::uint16_t kDialogType = 5;
constexpr std::uint16_t kOrdinalMark = 0xFFFF;
constexpr std::uint32_t kSetFont = 0x40;

// A little-endian cursor over the bytes of one resource; reading past the end leaves it failed.
class cReader {
public:
    // Keeps a reference to the bytes, so they must outlive the reader. `begin` must not exceed
    // `end`, because the bytes left are counted by unsigned subtraction.
    cReader(const std::vector<unsigned char>& bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), at_(begin), end_(end) {}

    std::uint16_t Word() { return static_cast<std::uint16_t>(Take(2)); }
    std::uint32_t Dword() { return static_cast<std::uint32_t>(Take(4)); }
    // The cast to 16 signed bits keeps negative coordinates: 0xFFFF becomes -1, not 65535.
    int Short() { return static_cast<std::int16_t>(Word()); }

    // A zero-terminated UTF-16 string; characters beyond ASCII become '?'.
    std::string String() {
        std::string text;
        // A failed read also returns 0, so a string without its terminator ends the loop at the
        // end of the data.
        for (std::uint16_t c = Word(); c != 0 && ok_; c = Word()) {
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }

    // A field that holds either an ordinal (0xFFFF, then the number) or a string.
    std::string StringOrOrdinal(std::uint16_t* ordinal) {
        *ordinal = 0;
        // An ordinal of 0 afterwards means that a string was read, possibly an empty one;
        // ClassName relies on this.
        if (Peek() == kOrdinalMark) {
            Word();
            *ordinal = Word();
            return {};
        }
        return String();
    }

    void Skip(std::size_t count) { Take(count); }
    // Counts from `origin`, not from the start of the file: 18 bytes past it, two more are
    // skipped. Running out of data fails the reader, which also ends the loop.
    void AlignTo4(std::size_t origin) {
        while ((at_ - origin) % 4 != 0 && ok_) {
            Skip(1);
        }
    }
    std::size_t At() const { return at_; }
    bool Ok() const { return ok_; }

private:
    // Restores the position but not the state: peeking with fewer than two bytes left fails the
    // reader for good.
    std::uint16_t Peek() {
        const std::size_t at = at_;
        const std::uint16_t value = Word();
        at_ = at;
        return value;
    }

    std::uint64_t Take(std::size_t count) {
        // Compares with what is left instead of adding to the position, so a large count cannot
        // overflow. A failed read does not move the cursor.
        if (!ok_ || end_ - at_ < count) {
            ok_ = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        }
        at_ += count;
        return value;
    }

    const std::vector<unsigned char>& bytes_;
    std::size_t at_;
    std::size_t end_;
    bool ok_ = true;
};

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// The names of the predefined control classes, which a resource may give by number.
std::string ClassName(const std::string& name, std::uint16_t ordinal) {
    // Zero means the class was given by name. A number without a case here, such as 0x84, comes
    // out in decimal as "#132", so it still shows in a comparison.
    switch (ordinal) {
    case 0:
        return Upper(name);
    case 0x80:
        return "BUTTON";
    case 0x81:
        return "EDIT";
    case 0x82:
        return "STATIC";
    case 0x83:
        return "LISTBOX";
    case 0x85:
        return "COMBOBOX";
    default: {
        // Appended, not "#" + string: GCC 12 at -O3 reports a false overlap (-Wrestrict) there.
        std::string text = "#";
        text += std::to_string(ordinal);
        return text;
    }
    }
}

std::optional<cResourceDialog> ParseDialog(cReader& in) {
    const std::size_t origin = in.At();
    cResourceDialog dialog;
    if (in.Word() != 1 || in.Word() != kOrdinalMark) {
        return std::nullopt; // not an extended template
    }
    in.Dword(); // help id
    dialog.exStyle = in.Dword();
    dialog.style = in.Dword();
    const std::uint16_t count = in.Word();
    dialog.x = in.Short();
    dialog.y = in.Short();
    dialog.cx = in.Short();
    dialog.cy = in.Short();
    std::uint16_t ordinal = 0;
    // Menu and window class are read only to move the cursor past them, since their length depends
    // on their content.
    in.StringOrOrdinal(&ordinal); // menu
    in.StringOrOrdinal(&ordinal); // window class
    dialog.title = in.String();
    // The font fields exist only when this style bit is set. Reading them without it would consume
    // the start of the first control and shift everything after it.
    if ((dialog.style & kSetFont) != 0) {
        dialog.pointSize = in.Word();
        in.Word();  // weight
        in.Skip(2); // italic, character set
        dialog.fontFace = in.String();
    }
    // The count comes from the file, so a failed reader ends the loop before it adds up to 65535
    // empty controls.
    for (std::uint16_t i = 0; i < count && in.Ok(); ++i) {
        in.AlignTo4(origin);
        cResourceItem item;
        in.Dword(); // help id
        item.exStyle = in.Dword();
        item.style = in.Dword();
        item.x = in.Short();
        item.y = in.Short();
        item.cx = in.Short();
        item.cy = in.Short();
        item.id = in.Dword();
        const std::string name = in.StringOrOrdinal(&ordinal);
        item.className = ClassName(name, ordinal);
        // A text given by number, as an icon's may be, leaves the text empty; the number itself is
        // not kept.
        item.text = in.StringOrOrdinal(&ordinal);
        in.Skip(in.Word()); // creation data
        dialog.items.push_back(item);
    }
    // This one test covers every read above, because a failure is never cleared; a half-read
    // dialog is not returned.
    return in.Ok() ? std::optional(dialog) : std::nullopt;
}

std::string Hex(std::uint32_t value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Two kinds may share a class, so equal classes do not prove equal kinds; the style comparison has
// to tell a default button from a plain one.
std::string ExpectedClass(wl::DialogItemKind kind) {
    switch (kind) {
    case wl::DialogItemKind::StaticText:
    case wl::DialogItemKind::ExclamationIcon:
        return "STATIC";
    case wl::DialogItemKind::DropDownList:
        return "COMBOBOX";
    case wl::DialogItemKind::EditField:
        return "EDIT";
    case wl::DialogItemKind::PushButton:
    case wl::DialogItemKind::DefaultPushButton:
        return "BUTTON";
    }
    return "?";
}

class cDifferences {
public:
    template <typename A, typename B>
    void Check(const std::string& where, std::string_view field, const A& resource, const B& code) {
        if (!(resource == code)) {
            std::ostringstream line;
            line << where << ": " << field << " is " << resource << " in the resource, " << code
                 << " in the code";
            lines_.push_back(line.str());
        }
    }
    std::vector<std::string> Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// Position, size and styles, which the dialog and its controls name alike on both sides.
template <typename Resource, typename Code>
void CheckPlacementAndStyles(cDifferences& out, const std::string& where, const Resource& resource,
                             const Code& code) {
    out.Check(where, "x", resource.x, code.x);
    out.Check(where, "y", resource.y, code.y);
    out.Check(where, "the width", resource.cx, code.cx);
    out.Check(where, "the height", resource.cy, code.cy);
    // Compared as hexadecimal text, so that a differing style is reported as flags, 0x40 rather
    // than 64.
    out.Check(where, "the style", Hex(resource.style), Hex(code.style));
    out.Check(where, "the extended style", Hex(resource.exStyle), Hex(code.exStyle));
}

} // namespace

std::optional<cResourceDialog> ReadDialogResource(const std::string& path, std::uint16_t id) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, so the loop below does not run and the result
    // is empty.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        cReader header(bytes, at, bytes.size());
        const std::uint32_t dataSize = header.Dword();
        const std::uint32_t headerSize = header.Dword();
        std::uint16_t type = 0;
        std::uint16_t name = 0;
        header.StringOrOrdinal(&type);
        header.StringOrOrdinal(&name);
        const std::size_t data = at + headerSize;
        // The two sizes alone take 8 bytes, so a smaller header is malformed. `data` is checked
        // against the file's size before it is subtracted from it, as the unsigned difference
        // would otherwise wrap.
        if (!header.Ok() || headerSize < 8 || data > bytes.size() ||
            bytes.size() - data < dataSize) {
            return std::nullopt;
        }
        if (type == kDialogType && name == id) {
            // Starting the reader at the entry's data makes that the origin for aligning the
            // controls, and its end keeps the parser out of the next entry.
            cReader in(bytes, data, data + dataSize);
            return ParseDialog(in);
        }
        at = data + (dataSize + 3) / 4 * 4;
    }
    return std::nullopt;
}

std::vector<std::string> DialogDifferences(const cResourceDialog& resource,
                                           const wl::DialogTemplate& dialog) {
    cDifferences out;
    const std::string frame = "the dialog";
    out.Check(frame, "the title", resource.title, std::string(dialog.title));
    out.Check(frame, "the font", resource.fontFace, std::string(dialog.fontFace));
    out.Check(frame, "the point size", resource.pointSize, dialog.pointSize);
    CheckPlacementAndStyles(out, frame, resource, dialog);
    out.Check(frame, "the number of controls", resource.items.size(), dialog.items.size());
    // Stops at the shorter list; surplus controls show only in the count above. A control inserted
    // early shifts the pairs, so those after it may all be reported.
    for (std::size_t i = 0; i < resource.items.size() && i < dialog.items.size(); ++i) {
        const cResourceItem& got = resource.items[i];
        const wl::DialogItemTemplate& want = dialog.items[i];
        // Labelled from the code's side, so the line names the control to look up even when the
        // resource's id or text is what differs.
        const std::string where = "control " + std::to_string(i) + " (id " +
                                  std::to_string(want.id) + ", \"" + want.text + "\")";
        // The resource stores ids as unsigned 32-bit numbers; the cast turns an id of -1 into
        // 0xFFFFFFFF, so the two compare equal.
        out.Check(where, "the id", got.id, static_cast<std::uint32_t>(want.id));
        out.Check(where, "the class", got.className, ExpectedClass(want.kind));
        out.Check(where, "the text", got.text, std::string(want.text));
        CheckPlacementAndStyles(out, where, got, want);
    }
    return out.Lines();
}
