#pragma once
// The picture formats the game decodes, checked before the decoder sees a byte: PNG and JPEG
// only (the decoder's other formats are never needed and widen what outside bytes can reach),
// every PNG chunk within the file (the decoder reserves a chunk's stated size first), and a JPEG's
// Huffman tables within the 256 codes the format allows and defined before a scan uses them
// (Debian's stb_image 2.27 writes past its table for more, and reads a table never filled).
#include <cstddef>
#include <string>

namespace qm::ui {

// True when the bytes may go to the decoder; else false with the reason.
bool isDecodablePicture(const void* bytes, std::size_t size, std::string* why = nullptr);

}  // namespace qm::ui
