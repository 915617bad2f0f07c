#pragma once
// Writes a GameData graph as the save file's MS-NRBF bytes, record for record and id for id as
// the .NET binary formatter writes the game's classes:
//  - header (root 1), the game library (id 2), then objects breadth first from the root;
//  - one id counter shared by objects, strings and inline enumeration values: every reference
//    met takes the next number (a repeated string takes one too, unless it is the very object
//    met last), enumeration values take it negated, nulls take none;
//  - the first object of a class carries its member names and types, later ones a ClassWithId;
//  - a list writes `_items` with `capacity` slots, free slots as null runs (inline zeros for a
//    list of ProductType); lists of capacity 0 share one empty array per element class, as
//    fresh lists share the static empty array;
//  - equal strings are one string object (written once, then referenced).
#include <string>

struct GameData;

class NrbfWriter {
public:
    static void write(const GameData& data, std::string& out);  // replaces out's contents
    static std::string write(const GameData& data);
};
