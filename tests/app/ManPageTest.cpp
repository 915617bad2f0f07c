// quillmart(6) and --help list the same options with the same arguments, in the synopsis and in
// the option list: --help is the source, the man page must follow it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/quillmart/Options.h"

namespace {
// Roff without its font escapes and with plain hyphens: what a reader sees.
std::string plainRoff(std::string s) {
    s = std::regex_replace(s, std::regex(R"(\\f[BIRP])"), "");
    return std::regex_replace(s, std::regex(R"(\\-)"), "-");
}

std::vector<std::string> manLines() {
    std::ifstream in(QM_MAN_PAGE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "[--seed N]" items of a synopsis, in order.
std::vector<std::string> bracketed(const std::string& text) {
    std::vector<std::string> items;
    const std::regex item(R"(\[([^\]]+)\])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
        items.push_back((*it)[1]);
    return items;
}

std::vector<std::string> manSynopsis() {
    std::string text;
    bool in = false;
    for (const std::string& line : manLines()) {
        if (line.rfind(".SH ", 0) == 0)
            in = line == ".SH SYNOPSIS";
        else if (in)
            text += plainRoff(line) + " ";
    }
    return bracketed(text);
}

// Each option's tag line in OPTIONS (".BI \-\-seed " N"" -> "--seed N"), in order.
std::vector<std::string> manOptions() {
    std::vector<std::string> tags;
    bool in = false, tagNext = false;
    for (const std::string& line : manLines()) {
        if (line.rfind(".SH ", 0) == 0) in = line == ".SH OPTIONS";
        if (!in) continue;
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        if (!tagNext) continue;
        tagNext = false;
        // The font macro's arguments, set with no space between them (quotes keep a space).
        std::string tag;
        bool quoted = false;
        for (char c : plainRoff(line.substr(line.find(' ') + 1))) {
            if (c == '"')
                quoted = !quoted;
            else if (c != ' ' || quoted)
                tag += c;
        }
        tags.push_back(tag);
    }
    return tags;
}
}  // namespace

TEST(ManPage, SynopsisIsTheUsageLine) {
    EXPECT_EQ(manSynopsis(), bracketed(usageText()));
}

TEST(ManPage, ListsEveryOptionOfTheHelpWithItsArgument) {
    // "  --seconds S        quit after…" -> "--seconds S"
    std::vector<std::string> help;
    std::stringstream text(helpText("DATA", "CONTENT"));
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        help.push_back(line.substr(2, line.find("  ", 2) - 2));
    }
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(manOptions(), help);
}
