"""Shared modelling, baking and export helpers for the prop scripts (Blender 3.4, run headless).

Each prop script builds its model from simple solids, each with a flat material colour; `finish`
then joins them, unwraps the result, bakes colour times ambient occlusion into one small texture
(Cycles on the CPU, fixed seed and sample count, so a rebuild gives the same pixels) and exports
glTF 2.0 binary. Parts given `keep=True` (a lamp's glowing diffuser) keep their own material and
are exported beside the baked one.

Blender is Z up with a model's front towards -Y; the exporter turns that into glTF's +Y up and
+Z front, which the game reads as its own +Y up, +Z front.
"""
import math
import os
import sys

import bmesh
import bpy


def output_folder():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "content", "models")


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 24
    scene.cycles.seed = 1
    scene.cycles.use_denoising = False
    scene.render.threads_mode = "FIXED"
    scene.render.threads = 1  # one thread: the same pixels on every run
    world = bpy.data.worlds.new("World")
    scene.world = world
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (1, 1, 1, 1)


_materials = {}


def material(rgb, emit=None, rough=0.6):
    """A flat colour (linear RGB 0..1), shared by every part asking for the same one."""
    key = (tuple(round(c, 4) for c in rgb), emit)
    if key in _materials:
        return _materials[key]
    m = bpy.data.materials.new("Flat%d" % len(_materials))
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*rgb, 1)
    bsdf.inputs["Roughness"].default_value = rough
    bsdf.inputs["Specular"].default_value = 0.2
    if emit is not None:
        bsdf.inputs["Emission"].default_value = (*emit, 1)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    _materials[key] = m
    return m


def _finish_part(obj, mat, loc, rot, bevel, keep):
    obj.location = loc
    obj.rotation_euler = [math.radians(a) for a in rot]
    obj.data.materials.append(mat)
    if bevel > 0:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 1  # a chamfer: reads the same at shop distance for half the faces
        mod.limit_method = "ANGLE"
    obj["keep"] = keep
    return obj


def box(size, loc, mat, rot=(0, 0, 0), bevel=0.0, keep=False):
    """A box of `size` (x, y, z metres) centred at `loc`."""
    mesh = bpy.data.meshes.new("Box")
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=size, verts=bm.verts)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new("Box", mesh)
    bpy.context.scene.collection.objects.link(obj)
    return _finish_part(obj, mat, loc, rot, bevel, keep)


def cylinder(radius, depth, loc, mat, rot=(0, 0, 0), segments=16, bevel=0.0, keep=False, radius2=None):
    """A cylinder (or a cone's frustum with `radius2` at the top) along Z, centred at `loc`."""
    mesh = bpy.data.meshes.new("Cylinder")
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius,
                          radius2=radius if radius2 is None else radius2, depth=depth)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new("Cylinder", mesh)
    bpy.context.scene.collection.objects.link(obj)
    for p in obj.data.polygons:
        p.use_smooth = True
    obj.data.use_auto_smooth = True
    obj.data.auto_smooth_angle = math.radians(40)
    return _finish_part(obj, mat, loc, rot, bevel, keep)


def sphere(radius, loc, mat, scale=(1, 1, 1), segments=10, keep=False):
    mesh = bpy.data.meshes.new("Sphere")
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=max(4, segments // 2), radius=radius)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new("Sphere", mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.scale = scale
    for p in obj.data.polygons:
        p.use_smooth = True
    return _finish_part(obj, mat, loc, (0, 0, 0), 0.0, keep)


def _select_only(objs):
    bpy.ops.object.select_all(action="DESELECT")
    for o in objs:
        o.select_set(True)
    bpy.context.view_layer.objects.active = objs[0]


def _join(objs, name):
    _select_only(objs)
    for o in objs:
        bpy.context.view_layer.objects.active = o
        for mod in list(o.modifiers):
            bpy.ops.object.modifier_apply(modifier=mod.name)
    _select_only(objs)
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    if len(objs) > 1:
        bpy.ops.object.join()
    joined = bpy.context.view_layer.objects.active
    joined.name = name
    joined.data.name = name
    return joined


def _bake(obj, kind, image, ground):
    for slot in obj.material_slots:
        nodes = slot.material.node_tree.nodes
        node = nodes.get("BakeTarget") or nodes.new("ShaderNodeTexImage")
        node.name = "BakeTarget"
        node.image = image
        nodes.active = node
    _select_only([obj])
    ground.hide_render = kind != "AO"
    if kind == "AO":
        bpy.ops.object.bake(type="AO", margin=4, use_clear=True)
    else:
        bpy.ops.object.bake(type="DIFFUSE", pass_filter={"COLOR"}, margin=4, use_clear=True)
    return list(image.pixels[:])


def finish(name, texture=128, ao_distance=0.15, ground_z=0.0):
    """Joins the scene's parts into `name`, bakes its look and writes `<name>.glb`."""
    parts = [o for o in bpy.context.scene.collection.objects if o.type == "MESH"]
    baked_parts = [o for o in parts if not o.get("keep")]
    kept = [o for o in parts if o.get("keep")]
    body = _join(baked_parts, name)

    _select_only([body])
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.smart_project(angle_limit=math.radians(60), island_margin=0.03)
    bpy.ops.object.mode_set(mode="OBJECT")

    # A floor under the prop during the occlusion bake, so its foot darkens where it stands.
    bpy.ops.mesh.primitive_plane_add(size=20, location=(0, 0, ground_z))
    ground = bpy.context.view_layer.objects.active
    bpy.context.scene.world.light_settings.distance = ao_distance

    colour_img = bpy.data.images.new(name + "_colour", texture, texture, alpha=False, float_buffer=True)
    ao_img = bpy.data.images.new(name + "_ao", texture, texture, alpha=False, float_buffer=True)
    colour = _bake(body, "DIFFUSE", colour_img, ground)
    ao = _bake(body, "AO", ao_img, ground)
    bpy.data.objects.remove(ground)

    # Occlusion softened so creases read without going black.
    result = [1.0] * len(colour)
    for i in range(0, len(colour), 4):
        shade = 0.35 + 0.65 * ao[i]
        for k in range(3):
            result[i + k] = min(1.0, max(0.0, colour[i + k] * shade))
    # The game reads texture bytes as the colours the scripts give (no sRGB decoding), so the
    # bake's values are stored as they are.
    final = bpy.data.images.new(name, texture, texture, alpha=False)
    final.colorspace_settings.name = "Non-Color"
    final.pixels[:] = result
    final.filepath_raw = os.path.join(bpy.app.tempdir, name + ".png")
    final.file_format = "PNG"
    final.save()

    baked = bpy.data.materials.new(name)
    baked.use_nodes = True
    bsdf = baked.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = 0.7
    bsdf.inputs["Specular"].default_value = 0.2
    tex = baked.node_tree.nodes.new("ShaderNodeTexImage")
    tex.image = final
    baked.node_tree.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    body.data.materials.clear()
    body.data.materials.append(baked)

    objs = [body]
    if kept:
        objs.append(_join(kept, name + "_lit"))
    _select_only(objs)
    folder = output_folder()
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".glb")
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_apply=True, export_yup=True,
        export_texcoords=True, export_normals=True, export_colors=False, export_materials="EXPORT",
        export_cameras=False, export_lights=False, export_animations=False, export_skins=False,
        export_morph=False, export_extras=False, export_image_format="AUTO", export_tangents=False)
    tris = sum(len(p.vertices) - 2 for o in objs for p in o.data.polygons)
    print("asset %s: %d triangles, %dx%d texture -> %s" % (name, tris, texture, texture, path))


def clear_parts():
    """Removes every part (between the models one script makes)."""
    for o in list(bpy.context.scene.collection.objects):
        bpy.data.objects.remove(o)
