// Reads a dialog back from a compiled resource file (.res, as windres writes it for the Windows
// build) and lists how it differs from an in-code template, so that the two sources of one dialog
// are held equal control by control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform/dialog/dialog_template.h"

struct cResourceItem {
    std::uint32_t id = 0;
    std::string className; // upper case; a predefined class given by number is named
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
};

struct cResourceDialog {
    std::string title;
    std::string fontFace;
    int pointSize = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::vector<cResourceItem> items;
};

// The extended dialog template stored as dialog resource `id` in the file, or nothing when the
// file cannot be read, holds no such resource, or the resource is not an extended template.
std::optional<cResourceDialog> ReadDialogResource(const std::string& path, std::uint16_t id);

// One line per field that differs, naming the control; empty when the two agree.
std::vector<std::string> DialogDifferences(const cResourceDialog& resource,
                                           const wl::DialogTemplate& dialog);
