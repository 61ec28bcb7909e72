// SPDX-License-Identifier: MIT
// The wizard window's layout as data: the window's settings, every control
// (kind, container, text, twips, tab index, settings), the grids and the
// pictures. window_builder.h builds it and tests compare the window with it;
// nothing here knows Qt. A ControlName is checked against it at compile time.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "core/channels/presets.h"
#include "core/common/window_caption.h"
#include "core/common/wizard_pages.h"
#include "core/profile/box_limits.h"
#include "core/profile/channel_row.h"
#include "core/profile/startup_values.h"
#include "core/ranges/range_columns.h"
#include "ui/layout/layout_types.h"

namespace zandrel {
namespace layout_data {
using enum ControlKind;

// The mask of the pictures P1, P2, P3, P5 and P8 on their buttons: pixels of this colour are drawn
// transparent. It must stay equal to the background colour inside those pictures, or their
// surroundings show up on the button.
inline constexpr Rgb kWhite{255, 255, 255};
// Used in two roles: as the mask of P4, P6 and P7, and as the background of the channel count
// label dmxchannels. A new shade for the label needs a constant of its own, or the three masks
// change with it.
inline constexpr Rgb kLightGrey{192, 192, 192};
// Background of the two cell editors, editframe and reditframe, which start hidden and lie in
// front of the grid they edit.
inline constexpr Rgb kEditorYellow{255, 255, 128};
// Background of the two panels that open over a page, defaultsframe and autoframe; like the
// editors, they start hidden and in front.
inline constexpr Rgb kPanelLilac{192, 192, 255};

// The same size as the window's font in kWindow, so a control with this font differs from its
// neighbours in weight only. If the window's size changes, this one has to follow by hand.
inline constexpr FontSpec kBold825{8.25, true};
inline constexpr FontSpec kBold975{9.75, true};

// Every page has this one size; Page() takes only the place. At 15 twips a pixel it is 633 by 425
// pixels. Page 0 at (120, 120) therefore ends at 9615 across, flush with the right edge of nexts
// (8520 + 1095), and at 6495 down, above the button row at 6720.
inline constexpr int kPageWidth = 9495;
inline constexpr int kPageHeight = 6375;
// 41 pixels. The presets stand 600 twips apart in both directions, so neighbours share a strip of
// 15 twips, one pixel: the button at 120 ends at 735 and the next begins at 720. The last column
// ends at 5520 + 615 = 6135, within the 6255 of defaultsframe; a larger size has to be checked
// against that width.
inline constexpr int kPresetSize = 615;

// Design text only, shared by the error labels of all seven pages through ErrorMessage().
inline constexpr const char* kErrorMessageText = "ERROR MESSAGE HERE !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

// The compiler joins the pieces into one string without adding anything between them, so the space
// at the end of a piece is part of the text: without it the first two would read "theunit". Keep
// it when the lines are wrapped anew.
inline constexpr const char* kLabel12Text =
    "\"dmx\" fields rapresent the offset from 1 to the number of dmx channels occupied by the "
    "unit. Note that \"dmx2\" is the low byte of a 16bit channel, otherwise it MUST be set to "
    "ZERO!";

// Containers for the records below, where kPage[2] means the array element stepf 2. Each entry's
// position must equal its index, since ErrorMessage() uses one number for both. An index past the
// end does not compile, because kControls is a constant expression. A further page needs an entry
// here as well as a Page() record in kControls.
inline constexpr ControlRef kPage[] = {{"stepf", 0}, {"stepf", 1}, {"stepf", 2}, {"stepf", 3},
                                       {"stepf", 4}, {"stepf", 5}, {"stepf", 6}};
// These five references name frames that are no array elements, so their index stays kNotInArray.
// Each name must be spelt exactly as its record in kControls: PageOfControl climbs through it, and
// a reference that matches no record makes it give kNoSuchControl for everything inside the frame.
inline constexpr ControlRef kFrame6{"Frame6"};
inline constexpr ControlRef kEditFrame{"editframe"};
inline constexpr ControlRef kDefaultsFrame{"defaultsframe"};
inline constexpr ControlRef kReditFrame{"reditframe"};
inline constexpr ControlRef kAutoFrame{"autoframe"};

// A page's record leaves parent at its default, so the page lies on the window itself and
// PageOfControl's climb ends there. Page(1, ..., 840, 120, 17) becomes stepf 1 with the rectangle
// {840, 120, 9495, 6375}. The fields have to be named in the order ControlSpec declares them, here
// and in every other record; C++ rejects another order.
constexpr ControlSpec Page(int index, const char* caption, int left, int top, int tab) {
  return {.name = "stepf",
          .index = index,
          .kind = Frame,
          .text = caption,
          .twips = {left, top, kPageWidth, kPageHeight},
          .tab = tab};
}

// Every page's error label, red and bold; cleared before its page is seen.
constexpr ControlSpec ErrorMessage(int page, TwipsRect twips, int tab) {
  // The page number serves as array index and as container, so errormessage n lies on stepf n and
  // code holding a page number can address its label directly. Place and size differ by page and
  // are passed in.
  return {.name = "errormessage",
          .index = page,
          .kind = Label,
          .parent = kPage[page],
          .text = kErrorMessageText,
          .twips = twips,
          .tab = tab,
          .foreground = Rgb{255, 0, 0},
          .font = kBold825};
}

// One of the 25 preset buttons on the preset panel.
constexpr ControlSpec Preset(int index, int left, int top, int tab, const char* picture) {
  // The caption comes from kPresetCaptions by index, so this index has to keep the order of that
  // array; where the button stands and when Tab reaches it are independent of it. Preset 8 stands
  // in the third row at (1320, 1440), and Tab goes from preset 0 (27) to preset 2 (28) before
  // preset 1 (29). No mask colour is set, unlike on the other picture buttons.
  return {.name = "Command6",
          .index = index,
          .kind = GraphicalButton,
          .parent = kDefaultsFrame,
          .text = kPresetCaptions[static_cast<std::size_t>(index)],
          .twips = {left, top, kPresetSize, kPresetSize},
          .tab = tab,
          .picture = picture};
}

// A record is identified by name and index together: the three Image1 records differ only in
// index, and lookups stop at the first match, so a repeated pair would hide the later one. A
// container must come before its contents; the presets can stand last because defaultsframe is far
// above them. Places count from the container: degreespan at 2160 in Frame6, itself at 240, is
// 2400 from the page's edge. Tab numbers run through the whole window and do not restart in a
// container: Frame6 has 20, its first box 21.
inline constexpr ControlSpec kControls[] = {
    // Below the pages.
    {.name = "previous",
     .kind = Button,
     .text = "< Previous",
     .twips = {4920, 6720, 1095, 375},
     .tab = 12,
     .mnemonic = 'P'},
    {.name = "cancel", .kind = Button, .text = "Cancel", .twips = {6120, 6720, 1095, 375}, .tab = 13, .mnemonic = 'C'},
    {.name = "finished",
     .kind = Button,
     .text = "Finished!",
     .twips = {7320, 6720, 1095, 375},
     .tab = 14,
     .mnemonic = 'F'},
    {.name = "nexts", .kind = Button, .text = "Next >", .twips = {8520, 6720, 1095, 375}, .tab = 15, .mnemonic = 'N'},
    {.name = "Label8",
     .kind = Label,
     .text = "Zandrel",
     .twips = {120, 6720, 3735, 495},
     .tab = 16,
     .foreground = Rgb{128, 0, 128},
     .font = FontSpec{18, true, true}},
    {.name = "ar",
     .kind = ListBox,
     .twips = {3720, 6600, 495, 450},
     .tab = 65,
     .accessibleName = "spare list",
     .hidden = true},

    // Page 0: general properties.
    Page(0, "Step 1 - general proprieties", 120, 120, 0),
    {.name = "Label1",
     .kind = Label,
     .parent = kPage[0],
     .text = "Manufacturer",
     .twips = {360, 720, 1455, 255},
     .tab = 4},
    {.name = "manifacturer",
     .kind = TextBox,
     .parent = kPage[0],
     .twips = {2040, 600, 5055, 375},
     .tab = 1,
     .accessibleName = "Manufacturer",
     .maxLength = kManifacturerMaxLength},
    {.name = "Label2", .kind = Label, .parent = kPage[0], .text = "Model", .twips = {360, 1200, 1455, 255}, .tab = 5},
    {.name = "model",
     .kind = TextBox,
     .parent = kPage[0],
     .twips = {2040, 1080, 5055, 375},
     .tab = 2,
     .accessibleName = "Model",
     .maxLength = kModelMaxLength},
    {.name = "Label3",
     .kind = Label,
     .parent = kPage[0],
     .text = "Name on desk",
     .twips = {360, 1680, 1455, 255},
     .tab = 6},
    {.name = "nameondesk",
     .kind = TextBox,
     .parent = kPage[0],
     .twips = {2040, 1560, 2775, 375},
     .tab = 3,
     .accessibleName = "Name on desk",
     .maxLength = kNameOnDeskMaxLength},
    {.name = "Label4",
     .kind = Label,
     .parent = kPage[0],
     .text = "(11 char max, no spaces!)",
     .twips = {5040, 1680, 2055, 255},
     .tab = 7},
    {.name = "Label5",
     .kind = Label,
     .parent = kPage[0],
     .text = "Fixture type:",
     .twips = {360, 2880, 1095, 255},
     .tab = 106},
    {.name = "movinghead",
     .kind = OptionButton,
     .parent = kPage[0],
     .text = "Moving Head",
     .twips = {360, 3120, 1695, 375},
     .tab = 8},
    {.name = "mirror",
     .kind = OptionButton,
     .parent = kPage[0],
     .text = "Mirror",
     .twips = {1920, 3120, 1095, 375},
     .tab = 9},
    {.name = "otherkind",
     .kind = OptionButton,
     .parent = kPage[0],
     .text = "Other kind of fixture",
     .twips = {3120, 3120, 3495, 375},
     .tab = 10},
    // A fixture definition of the open libraries fills every page at once.
    {.name = "importlibrary",
     .kind = Button,
     .parent = kPage[0],
     .text = "Import from fixture library...",
     .twips = {360, 4320, 3495, 375},
     .tab = 11},
    // What an import left to look at before patching; shown only then.
    {.name = "importnotes",
     .kind = Label,
     .parent = kPage[0],
     .text = "Import notes",
     .twips = {360, 4800, 9015, 1095},
     .tab = 107,
     .hidden = true},
    ErrorMessage(0, {240, 6000, 9135, 255}, 61),

    // Page 1: patching limits, pan and tilt.
    Page(1, "Step 2 - DMX patching limits and information, Mirror", 840, 120, 17),
    {.name = "Check3",
     .kind = CheckBox,
     .parent = kPage[1],
     .text = "Default limits (1 to 512-channels), multiple of 1",
     .twips = {240, 360, 8655, 255},
     .tab = 25,
     .disabled = true,
     .checked = true},
    {.name = "Check2",
     .kind = CheckBox,
     .parent = kPage[1],
     .text = "Use default patching information",
     .twips = {240, 720, 8415, 255},
     .tab = 18,
     .disabled = true,
     .checked = true},
    ErrorMessage(1, {240, 4800, 9135, 255}, 62),
    {.name = "Frame6",
     .kind = Frame,
     .parent = kPage[1],
     .text = "Mirror",
     .twips = {240, 5160, 9015, 975},
     .tab = 20,
     .font = kBold975},
    {.name = "Label10",
     .kind = Label,
     .parent = kFrame6,
     .text = "PAN DEGREES",
     .twips = {720, 360, 1215, 375},
     .tab = 24},
    {.name = "degreespan",
     .kind = TextBox,
     .parent = kFrame6,
     .text = kStartupDegreesPan,
     .twips = {2160, 360, 855, 375},
     .tab = 21,
     .accessibleName = "PAN DEGREES",
     .centred = true,
     .font = kBold975},
    {.name = "Label11",
     .kind = Label,
     .parent = kFrame6,
     .text = "TILT DEGREES",
     .twips = {5160, 360, 1455, 375},
     .tab = 23},
    {.name = "degreestilt",
     .kind = TextBox,
     .parent = kFrame6,
     .text = kStartupDegreesTilt,
     .twips = {6600, 360, 855, 375},
     .tab = 22,
     .accessibleName = "TILT DEGREES",
     .centred = true,
     .font = kBold975},

    // Page 2: channel definitions.
    Page(2, "Step 3 - channel definitions", 1560, 120, 19),
    {.name = "adddef",
     .kind = GraphicalButton,
     .parent = kPage[2],
     .text = "add default",
     .twips = {6360, 600, 615, 735},
     .tab = 71,
     .picture = "P1",
     .maskColour = kWhite},
    {.name = "editframe",
     .kind = Frame,
     .parent = kPage[2],
     .text = "Frame1",
     .twips = {360, 2520, 2175, 615},
     .tab = 72,
     .hidden = true,
     .background = kEditorYellow,
     .tag = "0",
     .inFront = true},
    {.name = "editcombo",
     .kind = ComboBox,
     .parent = kEditFrame,
     .text = "editcombo",
     .twips = {0, 240, 2175, 315},
     .tab = 78,
     .accessibleName = "channel cell editor"},
    {.name = "add",
     .kind = GraphicalButton,
     .parent = kPage[2],
     .text = "new line",
     .twips = {4920, 600, 615, 735},
     .tab = 69,
     .picture = "P2",
     .maskColour = kWhite},
    {.name = "delete",
     .kind = GraphicalButton,
     .parent = kPage[2],
     .text = "delete line",
     .twips = {5640, 600, 615, 735},
     .tab = 70,
     .picture = "P3",
     .maskColour = kWhite},
    {.name = "defaultsframe",
     .kind = Frame,
     .parent = kPage[2],
     .text = "ADD Default types and settings (dmx will be auto incremented)",
     .twips = {2640, 1320, 6255, 2175},
     .tab = 26,
     .hidden = true,
     .background = kPanelLilac,
     .inFront = true},
    {.name = "table",
     .kind = Grid,
     .parent = kPage[2],
     .twips = {120, 1440, 9255, 4815},
     .tab = 68,
     .accessibleName = "channel definitions"},
    {.name = "Label9",
     .kind = Label,
     .parent = kPage[2],
     .text = "GRID COMMANDS",
     .twips = {5280, 240, 1455, 255},
     .tab = 79},
    {.name = "Line1",
     .kind = Line,
     .parent = kPage[2],
     .twips = LineBetween(4800, 240, 4800, 1320),
     .accessibleName = "separator"},
    {.name = "Label12",
     .kind = Label,
     .parent = kPage[2],
     .text = kLabel12Text,
     .twips = {240, 720, 4335, 615},
     .tab = 77,
     .foreground = Rgb{0, 128, 0}},
    {.name = "Label7",
     .kind = Label,
     .parent = kPage[2],
     .text = "Define here channels usage. You can edit manually the grid below, or load "
             "default settings by selecting one from the menu.",
     .twips = {240, 240, 4575, 495},
     .tab = 76,
     .foreground = Rgb{0, 0, 255}},
    ErrorMessage(2, {7200, 240, 2175, 1095}, 63),

    // Page 3: texts and the optional steps.
    Page(3, "Step 4 - add more text...etc...", 2280, 120, 52),
    {.name = "goonrange",
     .kind = CheckBox,
     .parent = kPage[3],
     .text = "Define range tables",
     .twips = {4800, 5280, 2535, 375},
     .tab = 66},
    {.name = "goonpalettes",
     .kind = CheckBox,
     .parent = kPage[3],
     .text = "Define palettes",
     .twips = {360, 5280, 1935, 375},
     .tab = 57,
     .disabled = true},
    {.name = "goonmacros",
     .kind = CheckBox,
     .parent = kPage[3],
     .text = "Define macros",
     .twips = {2520, 5280, 2055, 375},
     .tab = 59,
     .disabled = true},
    {.name = "morecomment",
     .kind = TextBox,
     .parent = kPage[3],
     .twips = {360, 3120, 8895, 1095},
     .tab = 56,
     .accessibleName = "Add more comments that will be inserted in the file, if you want",
     .multiLine = true,
     .scrollBars = ScrollBars::Both},
    {.name = "patchdisplay",
     .kind = TextBox,
     .parent = kPage[3],
     .text = kDefaultPatchDisplay,
     .twips = {4320, 360, 3015, 2175},
     .tab = 53,
     .accessibleName = "Add your own text that will be displayed on the desk when patching the fixture",
     .multiLine = true,
     .centred = true,
     .background = Rgb{128, 128, 255},
     .foreground = Rgb{255, 255, 192},
     .font = kBold975},
    {.name = "dmxchannels",
     .kind = Label,
     .parent = kPage[3],
     .text = kStartupChannelCount,
     .twips = {2520, 360, 615, 375},
     .tab = 74,
     .centred = true,
     .background = kLightGrey,
     .foreground = Rgb{0, 0, 0},
     .font = FontSpec{13.5, true},
     .inFront = true},
    {.name = "Label6",
     .kind = Label,
     .parent = kPage[3],
     .text = "Total number of dmx channels is",
     .twips = {600, 360, 2535, 495},
     .tab = 73,
     .font = kBold825},
    ErrorMessage(3, {600, 1920, 3495, 615}, 64),
    {.name = "Label27",
     .kind = Label,
     .parent = kPage[3],
     .text = "The following steps are optional, if you don't want to do that then you have "
             "finished!",
     .twips = {360, 4920, 6135, 255},
     .tab = 60},
    {.name = "Label26",
     .kind = Label,
     .parent = kPage[3],
     .text = "How to continue??????",
     .twips = {360, 4440, 3495, 375},
     .tab = 58,
     .font = FontSpec{12, true}},
    {.name = "Label25",
     .kind = Label,
     .parent = kPage[3],
     .text = "Add more comments that will be inserted in the file, if you want ",
     .twips = {360, 2760, 4575, 255},
     .tab = 55},
    {.name = "Label24",
     .kind = Label,
     .parent = kPage[3],
     .text = "Add your own text that will be displayed on the desk when patching the fixture",
     .twips = {600, 1080, 3615, 615},
     .tab = 54},

    // Pages 4 and 5: palettes and macros, nothing to enter.
    Page(4, "Step 5 - palettes ", 3000, 120, 67),
    ErrorMessage(4, {120, 720, 3495, 615}, 75),
    Page(5, "Step 6 - macros ", 3720, 120, 80),
    ErrorMessage(5, {240, 600, 3495, 615}, 81),

    // Page 6: range tables.
    Page(6, "Step 7 - range tables ", 480, 480, 82),
    {.name = "Command7",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "delete",
     .twips = {6000, 2760, 615, 615},
     .tab = 96,
     .picture = "P3",
     .maskColour = kWhite},
    {.name = "Command3",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "load",
     .twips = {5160, 3480, 855, 615},
     .tab = 97,
     .picture = "P4",
     .maskColour = kLightGrey},
    {.name = "Command2",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "auto split",
     .twips = {4560, 960, 615, 975},
     .tab = 86,
     .picture = "P5",
     .maskColour = kWhite,
     .tooltip = "automatically splits selected range into ranges of same width"},
    {.name = "reditframe",
     .kind = Frame,
     .parent = kPage[6],
     .text = "Frame1",
     .twips = {960, 3360, 2175, 615},
     .tab = 98,
     .hidden = true,
     .background = kEditorYellow,
     .tag = "0",
     .inFront = true},
    {.name = "redittext",
     .kind = TextBox,
     .parent = kReditFrame,
     .text = "Text1",
     .twips = {0, 240, 2175, 285},
     .tab = 99,
     .accessibleName = "range cell editor",
     .tag = "0"},
    {.name = "Command5",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "over write",
     .twips = {5160, 4200, 855, 615},
     .tab = 102,
     .picture = "P6",
     .maskColour = kLightGrey},
    {.name = "Command4",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "save new",
     .twips = {5160, 4920, 855, 615},
     .tab = 103,
     .picture = "P7",
     .maskColour = kLightGrey},
    {.name = "rmerge",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "merge",
     .twips = {4560, 2040, 615, 615},
     .tab = 94,
     .picture = "P8",
     .maskColour = kWhite,
     .tooltip = "merge selected rows"},
    {.name = "rclear",
     .kind = GraphicalButton,
     .parent = kPage[6],
     .text = "clear",
     .twips = {4560, 2760, 615, 615},
     .tab = 95,
     .picture = "P3",
     .maskColour = kWhite,
     .tooltip = "clear table (create one range 0-255)"},
    {.name = "autoframe",
     .kind = Frame,
     .parent = kPage[6],
     .text = "Split selected range into regular intervals:",
     .twips = {960, 840, 3615, 1815},
     .tab = 87,
     .hidden = true,
     .background = kPanelLilac,
     .inFront = true},
    {.name = "Command1",
     .kind = Button,
     .parent = kAutoFrame,
     .text = "X",
     .twips = {3000, 720, 495, 375},
     .tab = 101,
     .cancelButton = true},
    {.name = "arpre",
     .kind = TextBox,
     .parent = kAutoFrame,
     .text = "splitted",
     .twips = {1440, 1320, 1335, 285},
     .tab = 90,
     .accessibleName = "description prefix:"},
    {.name = "rgo",
     .kind = Button,
     .parent = kAutoFrame,
     .text = "OK",
     .twips = {3000, 1200, 495, 375},
     .tab = 89,
     .defaultButton = true},
    {.name = "arno",
     .kind = TextBox,
     .parent = kAutoFrame,
     .text = "10",
     .twips = {1800, 840, 495, 285},
     .tab = 88,
     .accessibleName = "no. of ranges:"},
    {.name = "Label32",
     .kind = Label,
     .parent = kAutoFrame,
     .text = "description prefix:",
     .twips = {120, 1320, 1335, 255},
     .tab = 93},
    {.name = "Label33",
     .kind = Label,
     .parent = kAutoFrame,
     .text = "no. of ranges:",
     .twips = {120, 840, 1095, 255},
     .tab = 92},
    {.name = "autolabel",
     .kind = Label,
     .parent = kAutoFrame,
     .text = "range",
     .twips = {120, 360, 3375, 255},
     .tab = 91},
    {.name = "rangeslist",
     .kind = ListBox,
     .parent = kPage[6],
     .twips = {6600, 240, 2655, 5910},
     .tab = 104,
     .accessibleName = "range list"},
    {.name = "range",
     .kind = Grid,
     .parent = kPage[6],
     .twips = {240, 840, 4335, 4815},
     .tab = 85,
     .accessibleName = "range tables"},
    {.name = "rpict",
     .kind = PictureBox,
     .parent = kPage[6],
     .twips = {240, 600, 4335, 255},
     .tab = 83,
     .accessibleName = "Channel usage:",
     .background = Rgb{224, 224, 224}},
    {.name = "Image1",
     .index = 0,
     .kind = Picture,
     .parent = kPage[6],
     .twips = {4680, 3480, 480, 480},
     .accessibleName = "load picture",
     .picture = "I1"},
    {.name = "Image1",
     .index = 1,
     .kind = Picture,
     .parent = kPage[6],
     .twips = {6120, 4320, 480, 480},
     .accessibleName = "over write picture",
     .picture = "I2"},
    {.name = "Image1",
     .index = 2,
     .kind = Picture,
     .parent = kPage[6],
     .twips = {6120, 5040, 480, 480},
     .accessibleName = "save new picture",
     .picture = "I2"},
    {.name = "Label13",
     .kind = Label,
     .parent = kPage[6],
     .text = "Channel usage:",
     .twips = {240, 360, 4335, 255},
     .tab = 100},
    // Where the library's tables are kept, in the free corner above the buttons.
    {.name = "librarynote",
     .kind = Label,
     .parent = kPage[6],
     .text = "The list keeps range tables on this computer, not in the profile.",
     .twips = {4680, 360, 1860, 585},
     .tab = 105,
     .foreground = Rgb{0, 0, 255}},
    ErrorMessage(6, {120, 5880, 5415, 375}, 84),

    // The preset panel of page 2.
    Preset(0, 120, 240, 27, "G7"),
    Preset(1, 720, 240, 29, "G7"),
    Preset(2, 1320, 240, 28, "G7"),
    Preset(3, 1920, 240, 30, "G7"),
    Preset(4, 3720, 240, 31, "G6"),
    Preset(5, 4320, 240, 34, "G6"),
    Preset(6, 4920, 240, 32, "G6"),
    Preset(7, 5520, 240, 33, "G6"),
    Preset(8, 1320, 1440, 47, "G1"),
    Preset(9, 120, 840, 35, "G5"),
    Preset(10, 720, 840, 36, "G5"),
    Preset(11, 1320, 840, 37, "G5"),
    Preset(12, 2520, 240, 38, "G4"),
    Preset(13, 3120, 240, 39, "G4"),
    Preset(14, 1920, 840, 40, "G3"),
    Preset(15, 2520, 840, 41, "G3"),
    Preset(16, 3120, 840, 42, "G3"),
    Preset(17, 3720, 840, 43, "G3"),
    Preset(18, 4320, 840, 44, "G1"),
    Preset(19, 4920, 1440, 45, "G1"),
    Preset(20, 5520, 1440, 46, "G1"),
    Preset(21, 120, 1440, 48, "G2"),
    Preset(22, 720, 1440, 49, "G2"),
    Preset(23, 1920, 1440, 50, "G1"),
    Preset(24, 2520, 1440, 51, "G1"),
};

// The client area is 650 by 484 pixels at 15 twips each. The font applies to each control whose
// record sets none, so changing it reaches most labels and buttons at once. The icon must be an id
// listed in kPictures.
inline constexpr WindowSpec kWindow{
    .caption = kWindowCaption, .clientWidth = 9750, .clientHeight = 7260, .font = FontSpec{8.25}, .icon = "icon"};

// Settings that ControlSpec has no fields for; each entry belongs to the Grid record of the same
// name in kControls, so renaming a grid means changing both. Two rows mean the fixed header and
// one row of data. The column count and the titles in the format string come from separate
// constants and have to describe the same columns.
inline constexpr GridSpec kGrids[] = {
    {.name = "table",
     .rows = 2,
     .cols = kChannelColumnCount,
     .formatString = kChannelGridFormat,
     .scrollBars = ScrollBars::Both,
     .userResizesColumns = true},
    {.name = "range",
     .rows = 2,
     .cols = kRangeColumnCount,
     .formatString = kRangeGridFormat,
     .scrollBars = ScrollBars::Vertical,
     .userResizesColumns = false},
};

// Sizes are in pixels, whereas controls are measured in twips: an Image1 record of 480 twips is
// 480 / 15 = 32 pixels wide, exactly the width of I1 and I2. An id may serve several controls, as
// P3 does for delete, Command7 and rclear, so redrawing or resizing it affects them all.
inline constexpr PictureSpec kPictures[] = {
    {"icon", 32, 32}, {"P1", 16, 16}, {"P2", 16, 16}, {"P3", 16, 16}, {"P4", 16, 16}, {"P5", 16, 16},
    {"P6", 16, 16},   {"P7", 16, 16}, {"P8", 16, 16}, {"G1", 16, 16}, {"G2", 16, 16}, {"G3", 16, 16},
    {"G4", 16, 16},   {"G5", 16, 16}, {"G6", 16, 16}, {"G7", 16, 16}, {"I1", 32, 32}, {"I2", 32, 32},
};

}  // namespace layout_data

// A control's name as the layout table spells it. Made from a literal, it is
// checked when the code compiles: a name the table does not hold is an error.
class ControlName {
 public:
  // Being consteval, this constructor can run only in the compiler, so a name known only at run
  // time is refused; a record's name goes through Of() instead. Only the pointer is kept, which
  // suits literals because they last as long as the program.
  consteval ControlName(const char* name) : name_(name) {  // NOLINT: implicit, so literals read as names
    // Reaching the throw stops the constant evaluation, which makes it a compile error; nothing is
    // ever thrown at run time. Only the name is looked up, so "stepf" is accepted without saying
    // which page is meant, and a wrong array index is not noticed here.
    if (!InTable(name)) {
      throw "no control of this name in the layout table";
    }
  }
  // The name of a record of the table itself.
  static ControlName Of(const ControlSpec& design) { return ControlName(design.name, FromTable{}); }

  // The view refers to the literal or to the record's own text and copies nothing.
  std::string_view View() const { return name_; }
  friend std::ostream& operator<<(std::ostream& out, ControlName name) { return out << name.name_; }

 private:
  // A tag that selects the constructor without the lookup. Both are private, so other code gets a
  // ControlName only from a checked literal or through Of(), which expects a record of the table
  // and does not search for it again.
  struct FromTable {};
  constexpr ControlName(const char* name, FromTable) : name_(name) {}

  // Searches the whole table for each literal turned into a ControlName. Its one caller is
  // consteval, so the cost falls on compiling and not on the running program. kControls must be
  // defined above this class for the search to work.
  static constexpr bool InTable(std::string_view name) {
    for (const ControlSpec& design : layout_data::kControls) {
      // Comparing through string_view compares the characters, not the addresses, and case counts:
      // "Range" does not match "range".
      if (name == design.name) {
        return true;
      }
    }
    return false;
  }

  // Not owned; it must point to text that outlives every copy of this object.
  const char* name_;
};

const WindowSpec& LayoutWindow();

// Every control, containers before what they hold.
std::span<const ControlSpec> LayoutControls();

// The record of the control's container; nullptr for the window itself.
const ControlSpec* ContainerOf(const ControlSpec& control);

// What PageOfControl gives for a name and index the table does not hold.
inline constexpr int kNoSuchControl = -2;

// The index of the step page (stepf) the control of that name and array
// index lies on, the page itself included; kNotInArray for the window's own
// controls. Found by names alone, so that it runs at compile time in every
// build, the sanitizers' included.
constexpr int PageOfControl(std::string_view name, int index = kNotInArray) {
  // Each pass looks up one control and then moves to its container. "redittext" leads to
  // reditframe, then to stepf 6, and the third pass returns 6. A chain without repeats cannot have
  // more links than the table has records, so this bound also ends the search should containers
  // ever refer to each other in a circle.
  for (std::size_t depth = 0; depth < std::size(layout_data::kControls); ++depth) {
    // Kept apart from parent, because a null parent name is a valid result: it means the control
    // was found and lies on the window itself.
    bool found = false;
    ControlRef parent;
    for (const ControlSpec& design : layout_data::kControls) {
      // Both parts have to match. An array element asked for without its index is not found:
      // "Image1" alone looks for index -1, while the table holds 0, 1 and 2.
      if (name == design.name && design.index == index) {
        found = true;
        parent = design.parent;
        break;
      }
    }
    // On the first pass the control asked for is missing; on a later pass a record names a
    // container that has no record. Both give -2, which can be confused neither with a page (0 and
    // up) nor with kNotInArray (-1).
    if (!found) {
      return kNoSuchControl;
    }
    // Tested only after the lookup, so a page index that the table lacks is reported as missing
    // instead of being handed back. The assertion on kPageCount below depends on this order.
    if (name == "stepf") {
      return index;
    }
    // The climb reached the window without meeting a page, as for "cancel", which gives -1.
    // Callers that use the result as a page index have to rule out both negative values first.
    if (parent.name == nullptr) {
      return kNotInArray;
    }
    // The next pass searches for the container. The index has to move along with the name: for a
    // frame such as defaultsframe it becomes kNotInArray, for a page its number.
    name = parent.name;
    index = parent.index;
  }
  // Reached only if containers form a circle, since any other chain returns from inside the loop.
  return kNoSuchControl;
}

// The layout has the wizard's pages, and each named page (wizard_pages.h)
// holds what it is named for.
static_assert(PageOfControl("stepf", kPageCount - 1) == kPageCount - 1 &&
              PageOfControl("stepf", kPageCount) == kNoSuchControl);
// One control stands for each named page, so moving it to another page or renumbering the pages
// stops the build here instead of sending code to the wrong page. "degreespan" lies in Frame6, so
// it also exercises the climb through a nested frame. Pages 4 and 5 hold nothing but an error
// label and have no control to stand for them.
static_assert(PageOfControl("manifacturer") == kGeneralPage && PageOfControl("degreespan") == kPanTiltPage &&
              PageOfControl("table") == kChannelPage && PageOfControl("morecomment") == kTextsPage &&
              PageOfControl("range") == kRangesPage);

// The index of the step page a control of the table lies on, as PageOfControl.
int PageOf(const ControlSpec& control);

// The record of the control of that name that is no array; nullptr if none.
constexpr const ControlSpec* FindControlSpec(std::string_view name) {
  // The result points into kControls itself, so it stays valid for the whole run and must not be
  // deleted.
  for (const ControlSpec& design : layout_data::kControls) {
    // Array elements are passed over even when the name fits: "stepf" or "Command6" gives nullptr,
    // because a name alone cannot say which element is meant.
    if (name == design.name && design.index == kNotInArray) {
      return &design;
    }
  }
  return nullptr;
}
// The settings of the grid control of that name; nullptr if none.
const GridSpec* FindGridSpec(std::string_view name);

// The one button the table marks as answering Enter, and the one for Esc.
const ControlSpec& DefaultButton();
// The mark is on Command1, the "X" button of autoframe, and not on the wizard's button named
// cancel. The one for Enter is rgo in the same frame. That frame starts hidden on the range page,
// so both keys belong to the split panel and not to the wizard's own buttons. Exactly one record
// should carry each mark, as a reference has no way to say there is none.
const ControlSpec& CancelButton();

std::span<const PictureSpec> LayoutPictures();

}  // namespace zandrel
