#pragma once
// A general MS-NRBF reader: it accepts any record order and any object numbering the format
// allows (references before or after their objects, inline or separate records, libraries
// anywhere before their first use) and rejects everything else with one message and the byte
// offset where the stream went wrong. It never trusts a length or count: every one is checked
// against the bytes that remain before anything is allocated for it.
#include <string_view>

#include "game/data/nrbf/NrbfGraph.h"

class NrbfReader {
public:
    // Parses bytes into graph (cleared first). The graph's strings point into bytes.
    static bool parse(std::string_view bytes, nrbf::Graph& graph, nrbf::ParseError& error);

    static constexpr int kMaxDepth = 64;  // nesting of inline objects
};
