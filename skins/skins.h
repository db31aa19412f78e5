#pragma once

// The skins library "Zandrel.DLL", loaded at run time from the program folder.
//
// Resources: a shared library on Linux has no resource section, so the library hands
// out its compiled-in resources through the export FindResourceData (type, name), as
// FindResource / LoadResource do on a Windows module. Types and names compare without
// regard to ASCII case.
//   type "DXSKINS": one Qt style sheet per skin, named by the skin name in capitals
//     ("MONEYTWINS"); the first line names the skin: "/* skin: MoneyTwins */". Also
//     "DEFAULTUSERSKINDATA" (skin "defaultuserskindata") and the PNG pictures
//     "DEFAULTSKINICONLARGE" (48 x 48) and "DEFAULTSKINICONSMALL" (16 x 16).
//   type "ICON": PNG pictures in numbered groups, named group + number from 0 without
//     gaps: SKIN48 and SKIN16 0..49 (picture of skin number n), TBSMALL 0..370 (16 px),
//     TBLARGE 0..675 (32 px), DBNAVNORMAL, DBNAVHOT, DBNAVDISABLED 0..9 (32 px).
// The bytes stay valid while the library is loaded; copy them before unloading it.
//
// AssignSkins fills an image combo box with the skins the library holds.

#include <cstddef>

namespace zd {
class TcxImageComboBox;
}

extern "C" {

// Clears the items and adds one per skin, ordered by skin name without regard to case:
// description the skin name, value the resource name as text.
__attribute__((visibility("default"))) void AssignSkins(zd::TcxImageComboBox* combo);

// The bytes of the resource and their count in *size; null when there is none.
__attribute__((visibility("default"))) const unsigned char*
FindResourceData(const char* type, const char* name, std::size_t* size);
}

namespace zd::skins {

inline constexpr char kSkinResourceType[] = "DXSKINS";
inline constexpr char kIconResourceType[] = "ICON";

using AssignSkinsProc = void (*)(TcxImageComboBox*);
using FindResourceDataProc = const unsigned char* (*)(const char*, const char*, std::size_t*);

}  // namespace zd::skins
