#pragma once
// The text rules of the XML documentation file: its first lines, how element values are escaped,
// how the style-sheet setting becomes a link, and which lines document a procedure or a module.
// Text is Windows-1252; the file is written in the system's ANSI code page.

#include <string>
#include <vector>

namespace vantix::operations {

// "gb2312" for 936, "Windows-1250" for 1250, else "Windows-1252".
std::string sGetXMLEncodingName(int iAnsiCodePage);

// The XML declaration line, without a line break.
std::string sGetXMLDeclarationLine(int iAnsiCodePage);

// An element value: "&" first, then "<", ">", the quote and "'" become entities; characters
// XML 1.0 forbids are dropped; bytes Windows-1252 leaves undefined become "&#N;".
std::string sEscapeXMLValue(const std::string& sValue);

// The style-sheet link of the setting: "http:" and "ftp:" texts as written; a path (holding "\"
// or "/") becomes "file://" and the percent-encoded absolute path; a bare name is taken from
// sAddInFolder.
std::string sGetStyleSheetLink(const std::string& sSetting, const std::string& sAddInFolder);

// The style-sheet line for the setting; "" when the setting is empty.
std::string sGetStyleSheetLine(const std::string& sSetting, const std::string& sAddInFolder);

// The comment block at the top of lines: "'" lines give their text after the apostrophe, "Rem "
// lines theirs from the fourth character on, a line continuing a contributed " _" line all of its
// trimmed text; empty lines are skipped and any other line ends the block.
std::vector<std::string> GetCommentBlock(const std::vector<std::string>& colLines);

}  // namespace vantix::operations
