// glTF 2.0 binary through Debian's tinygltf, compiled here from its header alone (the package's
// shared library is not linked, so the game's run-time dependencies stay as they are). Pictures
// are decoded by our own checked decoder, never by tinygltf's stb_image, and no file system is
// compiled in, so a model cannot make us read another file.
// The writer half is compiled too and needs <fstream>, which the header leaves out without a
// file system.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

#include "engine/render/Model.h"

#include <algorithm>
#include <cstring>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ui/Sprite.h"

namespace qm {

namespace {

// glTF is right-handed (+Y up, a model's front along +Z); our world is left-handed with the same
// up and front, so X is mirrored: p' = S p for points, M' = S M S for node transforms.
const glm::mat4 kMirrorX = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));

// tinygltf hands a picture's buffer view over without checking it against its buffer (a view past
// the end was read beyond it), so the bytes must lie inside one of the buffers read so far. That
// also refuses pictures in data URIs, which our models never use.
bool insideBuffers(const tinygltf::Model& gltf, const unsigned char* bytes, int size) {
    // The addresses are compared as integers, since ordering pointers into unrelated arrays is
    // unspecified in C++. The size is taken off the buffer's length rather than added to the
    // address, so the sum cannot wrap: in a buffer of 100 bytes, a picture of 40 may start at
    // offset 60 at the latest.
    if (size < 0) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(bytes);
    for (const tinygltf::Buffer& b : gltf.buffers) {
        const auto lo = reinterpret_cast<std::uintptr_t>(b.data.data());
        if (at >= lo && size_t(size) <= b.data.size() && at - lo <= b.data.size() - size_t(size)) return true;
    }
    return false;
}

// tinygltf calls this while it parses the images, after the buffers; `model` is the pointer
// parseGlb gave to SetImageLoader, so it must be the model being loaded. Returning false makes the
// load fail, and `err` then ends up in parseGlb's message.
bool decodePicture(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void* model) {
    if (!insideBuffers(*static_cast<const tinygltf::Model*>(model), bytes, size)) {
        if (err) *err = "image " + std::to_string(index) + " lies outside the file's buffers";
        return false;
    }
    std::string why;
    auto sprite = ui::Sprite::decode("model image " + std::to_string(index), bytes, std::size_t(size), &why);
    if (!sprite) {
        if (err) *err = why;
        return false;
    }
    if (sprite->width() > Model::kMaxTextureSide || sprite->height() > Model::kMaxTextureSide) {
        if (err)
            *err = "image " + std::to_string(index) + " is over " + std::to_string(Model::kMaxTextureSide) +
                   " pixels a side";
        return false;
    }
    // Whatever the picture held, it is described as four channels of eight bits.
    // Converter::material() checks the byte count against this layout and texture() copies it
    // straight into Rgba8 pixels, so the three must change together.
    image->width = sprite->width();
    image->height = sprite->height();
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = sprite->pixels();
    return true;
}

// One accessor's elements, checked against its buffer: `width` floats (or one integer) each.
class AccessorView {
public:
    // Must return true before the readers below are used, because they check nothing themselves.
    // It tests the shape (`type`) but leaves the component type to the caller, who has to look at
    // component() before choosing a reader. The view points into the model's buffer and owns
    // nothing, so the model must outlive it.
    bool open(const tinygltf::Model& m, int index, int type, std::string& err) {
        if (index < 0 || size_t(index) >= m.accessors.size())
            return fail(err, "an accessor index out of range");
        const tinygltf::Accessor& a = m.accessors[size_t(index)];
        if (a.sparse.isSparse) return fail(err, "sparse accessors are not supported");
        if (a.type != type) return fail(err, "an accessor of the wrong type");
        if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size())
            return fail(err, "an accessor without a buffer view");
        const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
        if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size())
            return fail(err, "a buffer view without a buffer");
        const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
        component_ = a.componentType;
        const int componentSize = tinygltf::GetComponentSizeInBytes(std::uint32_t(component_));
        const int components = tinygltf::GetNumComponentsInType(std::uint32_t(type));
        if (componentSize <= 0 || components <= 0)
            return fail(err, "an accessor of an unknown component type");
        elementSize_ = size_t(componentSize) * size_t(components);
        // A stride of zero means the elements are packed one after another. Interleaved data names
        // a larger one: a position of 12 bytes in a 32-byte vertex has stride 32.
        stride_ = v.byteStride ? v.byteStride : elementSize_;
        count_ = a.count;
        if (count_ > Model::kMaxVertices * 3) return fail(err, "an accessor over the size limit");
        const size_t start = v.byteOffset + a.byteOffset;
        // The last element needs only its own bytes, not a whole stride: three 12-byte positions
        // at stride 32 end 32 * 2 + 12 = 76 bytes after the start. An empty accessor is handled
        // apart because count_ - 1 would wrap.
        const size_t end = count_ ? start + stride_ * (count_ - 1) + elementSize_ : start;
        // The order matters: the view's offset is known to lie within the data before it is
        // subtracted from the size. A stride shorter than an element is refused too, as the end
        // worked out above relies on it.
        if (stride_ < elementSize_ || v.byteOffset > data.size() ||
            v.byteLength > data.size() - v.byteOffset || end > v.byteOffset + v.byteLength)
            return fail(err, "an accessor reaching past its buffer");
        base_ = data.data() + start;
        return true;
    }
    size_t count() const { return count_; }
    int component() const { return component_; }
    template <class T>
    T read(size_t i, size_t c = 0) const {
        T value;
        // Copied rather than cast, because the bytes in the file need not be aligned for T. T must
        // have the size of the accessor's component, or `c` steps to the wrong place.
        std::memcpy(&value, base_ + i * stride_ + c * sizeof(T), sizeof(T));
        return value;
    }
    glm::vec3 vec3(size_t i) const { return {read<float>(i, 0), read<float>(i, 1), read<float>(i, 2)}; }
    glm::vec2 vec2(size_t i) const { return {read<float>(i, 0), read<float>(i, 1)}; }
    // Widens the three index sizes to 32 bits. The default case takes four bytes for whatever else
    // the component is, so primitive() refuses other types before calling this.
    std::uint32_t index(size_t i) const {
        switch (component_) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return read<std::uint8_t>(i);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return read<std::uint16_t>(i);
            default:
                return read<std::uint32_t>(i);
        }
    }

private:
    static bool fail(std::string& err, const char* why) {
        err = why;
        return false;
    }
    const unsigned char* base_ = nullptr;
    size_t stride_ = 0, elementSize_ = 0, count_ = 0;
    int component_ = 0;
};

// Walks the node tree and turns each mesh primitive it meets into a ModelPart. The maps let nodes
// share meshes, materials and textures within one model, and vertices_ adds up over the whole
// walk, so an instance serves a single run. It keeps a reference to the glTF model, which must
// outlive it.
class Converter {
public:
    explicit Converter(const tinygltf::Model& m) : m_(m) {}

    // On failure `out` may already hold some parts; parseGlb then drops the whole model, so a
    // half-converted one is not handed on.
    bool run(Model& out, std::string& err) {
        std::vector<int> roots;
        if (!m_.scenes.empty()) {
            // defaultScene is -1 when the file names none; that, like an index past the end, falls
            // back to the first scene.
            size_t scene = m_.defaultScene >= 0 && size_t(m_.defaultScene) < m_.scenes.size()
                               ? size_t(m_.defaultScene)
                               : 0;
            roots = m_.scenes[scene].nodes;
        } else {
            for (size_t i = 0; i < m_.nodes.size(); ++i) roots.push_back(int(i));
        }
        for (int n : roots)
            if (!node(n, glm::mat4(1), 0, out, err)) return false;
        if (out.parts.empty()) return (err = "no triangles to draw"), false;
        return true;
    }

private:
    static constexpr int kMaxDepth = 32;  // a node that is its own ancestor would recurse forever

    bool node(int index, const glm::mat4& parent, int depth, Model& out, std::string& err) {
        if (index < 0 || size_t(index) >= m_.nodes.size()) return (err = "a node index out of range"), false;
        // Roots are at depth 0, so a chain of 33 nodes passes and the 34th is refused.
        if (depth > kMaxDepth) return (err = "nodes nested too deep (a cycle?)"), false;
        const tinygltf::Node& n = m_.nodes[size_t(index)];
        glm::mat4 local(1);
        // A full matrix takes the place of translation, rotation and scale. glTF stores it column
        // by column, as glm does, so it is taken over without transposing.
        if (n.matrix.size() == 16) {
            local = glm::make_mat4(n.matrix.data());
        } else {
            glm::vec3 t(0), s(1);
            glm::dquat q(1, 0, 0, 0);
            if (n.translation.size() == 3) t = glm::vec3(glm::make_vec3(n.translation.data()));
            // glTF writes a quaternion as x, y, z, w while glm's constructor takes w first: a half
            // turn about Y, [0, 1, 0, 0], becomes dquat(0, 0, 1, 0).
            if (n.rotation.size() == 4)
                q = glm::dquat(n.rotation[3], n.rotation[0], n.rotation[1], n.rotation[2]);
            if (n.scale.size() == 3) s = glm::vec3(glm::make_vec3(n.scale.data()));
            // Read from the right: a point is scaled, then rotated, then moved, which is the order
            // glTF lays down.
            local =
                glm::translate(glm::mat4(1), t) * glm::mat4_cast(glm::quat(q)) * glm::scale(glm::mat4(1), s);
        }
        // Mirroring each level on its own is enough, since two mirrors between levels cancel: (S A
        // S)(S B S) = S A B S. A move by (2, 1, 3) becomes one by (-2, 1, 3). The vertices are
        // mirrored in primitive(), so both places must keep the same axis.
        const glm::mat4 world = parent * (kMirrorX * local * kMirrorX);
        if (n.mesh >= 0) {
            if (size_t(n.mesh) >= m_.meshes.size()) return (err = "a mesh index out of range"), false;
            const tinygltf::Mesh& mesh = m_.meshes[size_t(n.mesh)];
            for (size_t p = 0; p < mesh.primitives.size(); ++p) {
                ModelPart part;
                if (!primitive(n.mesh, p, part, err)) return false;
                // Set after primitive() returns, because a part taken from done_ carries no
                // placement of its own; two nodes with one mesh differ only here.
                part.local = world;
                out.parts.push_back(std::move(part));
                // Tested after the push, so 1024 parts pass and the next one fails the model.
                if (out.parts.size() > 1024) return (err = "over 1024 parts"), false;
            }
        }
        for (int c : n.children)
            if (!node(c, world, depth + 1, out, err)) return false;
        return true;
    }

    // Builds the mesh and material of one primitive, or hands back the pair made for an earlier
    // node. Sharing the Mesh keeps its id() the same, which is what lets the copies upload once
    // and batch. The caller has already checked `meshIndex` and `p`.
    bool primitive(int meshIndex, size_t p, ModelPart& part, std::string& err) {
        auto key = std::make_pair(meshIndex, p);
        if (auto it = done_.find(key); it != done_.end()) {
            part = it->second;
            return true;
        }
        const tinygltf::Primitive& prim = m_.meshes[size_t(meshIndex)].primitives[p];
        if (prim.mode != TINYGLTF_MODE_TRIANGLES) return (err = "a primitive that is not triangles"), false;
        auto attribute = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        if (attribute("POSITION") < 0 || attribute("NORMAL") < 0)
            return (err = "a primitive without positions or normals"), false;
        AccessorView pos, nrm, uv, idx;
        if (!pos.open(m_, attribute("POSITION"), TINYGLTF_TYPE_VEC3, err)) return false;
        if (!nrm.open(m_, attribute("NORMAL"), TINYGLTF_TYPE_VEC3, err)) return false;
        const bool hasUv = attribute("TEXCOORD_0") >= 0;
        if (hasUv && !uv.open(m_, attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, err)) return false;
        // open() does not look at the component type, and vec3() and vec2() read four-byte floats,
        // so bytes or shorts here would be misread and could run past the checked range.
        if (pos.component() != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            nrm.component() != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            (hasUv && uv.component() != TINYGLTF_COMPONENT_TYPE_FLOAT))
            return (err = "vertex attributes that are not floats"), false;
        // The loop below reads normals and texture coordinates with the positions' index, so a
        // shorter accessor would be read beyond its end.
        if (nrm.count() != pos.count() || (hasUv && uv.count() != pos.count()))
            return (err = "vertex attributes of different counts"), false;
        // Counted before the mesh is built and summed over the model's primitives: two of 60000
        // vertices are refused although either would pass alone. A primitive found in done_
        // returned earlier and is not counted again.
        vertices_ += pos.count();
        if (vertices_ > Model::kMaxVertices) return (err = "over the vertex limit"), false;

        auto mesh = std::make_shared<Mesh>();
        mesh->vertices.reserve(pos.count());
        for (size_t i = 0; i < pos.count(); ++i) {
            glm::vec3 at = pos.vec3(i), n = nrm.vec3(i);
            // Without texture coordinates each vertex gets (0, 0), which the flip below stores as
            // (0, 1).
            glm::vec2 t = hasUv ? uv.vec2(i) : glm::vec2(0);
            // glTF's texture coordinates start at the image's top; ours at its bottom.
            mesh->vertices.push_back({{-at.x, at.y, at.z}, {-n.x, n.y, n.z}, {t.x, 1 - t.y}});
        }
        std::vector<std::uint32_t> order;
        if (prim.indices >= 0) {
            if (!idx.open(m_, prim.indices, TINYGLTF_TYPE_SCALAR, err)) return false;
            const int c = idx.component();
            if (c != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && c != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                c != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
                return (err = "indices that are not unsigned integers"), false;
            for (size_t i = 0; i < idx.count(); ++i) order.push_back(idx.index(i));
        } else {
            // Without indices the vertices are taken in file order, three to a triangle, so what
            // follows handles both kinds alike.
            for (size_t i = 0; i < pos.count(); ++i) order.push_back(std::uint32_t(i));
        }
        if (order.size() % 3 != 0) return (err = "a triangle list that does not divide by three"), false;
        // Checked here once so that users of the mesh can follow its indices without a test: with
        // 4 vertices, 0 to 3 pass and 4 is refused.
        for (std::uint32_t i : order)
            if (i >= pos.count()) return (err = "an index past the vertices"), false;
        // The mirror turns each triangle's winding over; swap two corners to keep it along its normal.
        mesh->indices.reserve(order.size());
        // (0, 1, 2) becomes (0, 2, 1), which keeps the winding rule stated in Mesh.h. The division
        // by three tested above keeps order[i + 2] in range.
        for (size_t i = 0; i < order.size(); i += 3)
            mesh->indices.insert(mesh->indices.end(), {order[i], order[i + 2], order[i + 1]});
        part.mesh = std::move(mesh);
        if (!material(prim.material, part.material, err)) return false;
        // Stored only once mesh and material are both ready, and before node() sets the placement.
        done_.emplace(key, part);
        return true;
    }

    // Index -1 means the primitive names no material; it gets plain white, and that is cached
    // under -1 like the others. A factor missing from the source leaves the default from
    // Material::lit in place.
    bool material(int index, MaterialPtr& out, std::string& err) {
        if (auto it = materials_.find(index); it != materials_.end()) {
            out = it->second;
            return true;
        }
        auto mat = Material::lit(glm::vec4(1));
        if (index >= 0) {
            if (size_t(index) >= m_.materials.size()) return (err = "a material index out of range"), false;
            const tinygltf::Material& src = m_.materials[size_t(index)];
            mat->name = src.name;
            const auto& f = src.pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) mat->color = glm::vec4(float(f[0]), float(f[1]), float(f[2]), float(f[3]));
            if (src.emissiveFactor.size() == 3)
                mat->emission = glm::vec3(float(src.emissiveFactor[0]), float(src.emissiveFactor[1]),
                                          float(src.emissiveFactor[2]));
            // Only BLEND counts as transparent; a MASK material is treated as opaque and its
            // cutoff is not read.
            mat->transparent = src.alphaMode == "BLEND";
            if (int t = src.pbrMetallicRoughness.baseColorTexture.index; t >= 0) {
                if (size_t(t) >= m_.textures.size()) return (err = "a texture index out of range"), false;
                const int source = m_.textures[size_t(t)].source;
                if (source < 0 || size_t(source) >= m_.images.size())
                    return (err = "a texture without an image"), false;
                const tinygltf::Image& image = m_.images[size_t(source)];
                // texture() sizes its copy from width and height alone, so the byte count has to
                // match them exactly before it is called.
                if (image.width <= 0 || image.height <= 0 ||
                    image.image.size() != size_t(image.width) * size_t(image.height) * sizeof(Rgba8))
                    return (err = "an image without its pixels"), false;
                mat->texture = texture(source);
            }
        }
        materials_.emplace(index, mat);
        out = std::move(mat);
        return true;
    }

    // Keyed by image rather than by glTF texture, so two materials showing one picture share a
    // Texture and can still batch. The pixels are copied because the glTF model goes away after
    // parsing.
    TexturePtr texture(int image) {
        if (auto it = textures_.find(image); it != textures_.end()) return it->second;
        const tinygltf::Image& src = m_.images[size_t(image)];
        std::vector<Rgba8> pixels(size_t(src.width) * size_t(src.height));  // sizes checked by material()
        std::memcpy(pixels.data(), src.image.data(), pixels.size() * sizeof(Rgba8));
        auto tex = std::make_shared<Texture>(src.width, src.height, std::move(pixels));
        textures_.emplace(image, tex);
        return tex;
    }

    const tinygltf::Model& m_;
    std::map<std::pair<int, size_t>, ModelPart> done_;
    std::map<int, MaterialPtr> materials_;
    std::map<int, TexturePtr> textures_;
    size_t vertices_ = 0;
};

}  // namespace

// Counts what is drawn, not what is stored: a mesh of 12 triangles placed by two nodes adds 24.
size_t Model::triangleCount() const {
    size_t n = 0;
    for (const ModelPart& p : parts) n += p.mesh->triangleCount();
    return n;
}

// Works from cheap checks to costly ones: size, header, tinygltf's parse, then the Converter.
// `error` may be null, and it is written only on failure, with `name` in front.
ModelPtr Model::parseGlb(const std::vector<std::uint8_t>& bytes, const std::string& name,
                         std::string* error) {
    std::string err, warn;
    auto fail = [&](const std::string& why) -> ModelPtr {
        if (error) *error = name + ": " + why;
        return nullptr;
    };
    if (bytes.size() > kMaxFileBytes) return fail("over " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    // tinygltf trusts the header's lengths; check them against the bytes first.
    if (bytes.size() < 20 || std::memcmp(bytes.data(), "glTF", 4) != 0) return fail("not a glTF binary file");
    // The file header is 12 bytes, with the total length at offset 8; the JSON chunk's length
    // follows at 12 and its type at 16, which makes the 20 bytes required above. A file of 1000
    // bytes must therefore declare 1000, with at most 980 of JSON.
    std::uint32_t declared = 0, jsonLength = 0;
    std::memcpy(&declared, bytes.data() + 8, 4);
    std::memcpy(&jsonLength, bytes.data() + 12, 4);
    if (declared != bytes.size() || jsonLength > bytes.size() - 20)
        return fail("a truncated or padded glTF binary");

    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    // Must come before the load, and with the same `gltf` that is loaded, since decodePicture
    // looks for the picture's bytes in its buffers.
    loader.SetImageLoader(decodePicture, &gltf);
    if (!loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), unsigned(bytes.size()))) {
        // tinygltf ends its messages with a new line; the log wants one line.
        while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.pop_back();
        for (char& c : err)
            if (c == '\n') c = ' ';
        return fail(err.empty() ? "unreadable glTF" : err);
    }
    auto model = std::make_shared<Model>();
    // The parts hold their own copies of vertices and pixels, so the model outlives `gltf`, which
    // ends with this call.
    if (!Converter(gltf).run(*model, err)) return fail(err);
    return model;
}

}  // namespace qm
