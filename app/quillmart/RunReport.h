#pragma once
// The one --report object printed at exit, headless or windowed: parts of the game each add
// their fields as a fragment (",\"key\":value…"); a key given twice keeps its first place and
// takes the later value, so the line stays one JSON object with unique keys.
#include <string>
#include <vector>

// One line, no newline. A fragment that is not such a list of members is left out and named
// in "report_errors" (a programmer's slip must not cost the figures of a long run).
std::string runReport(const std::vector<std::string>& fragments);
// ,"key":"text" with the text escaped as JSON.
std::string reportText(const std::string& key, const std::string& text);
