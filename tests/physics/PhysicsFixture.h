/*
 * Sets up an engine, its physics world and a static floor; a test then adds boxes and advances
 * time in 1/60 s frames.
 */
#pragma once
// A small shop floor and helpers to place colliders and step game time.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

struct PhysicsScene {
    qm::Engine engine;
    // Taken from engine, so it must stay declared after it: members are initialised in declaration
    // order.
    qm::PhysicsWorld& world = engine.service<qm::PhysicsWorld>();

    // A 20 x 20 m floor whose top is at y = 0.
    PhysicsScene() { box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }

    // pos is the box's centre, and without a Rigidbody the box stays put.
    qm::GameObject& box(const char* name, glm::vec3 pos, glm::vec3 size, int layer = 0) {
        qm::GameObject& o = engine.createObject(name);
        o.layer = layer;
        o.transform().localPosition = pos;
        o.addComponent<qm::BoxCollider>().setSize(size);
        return o;
    }
    qm::Rigidbody& dynamicBox(const char* name, glm::vec3 pos, glm::vec3 size, float mass) {
        qm::GameObject& o = box(name, pos, size);
        auto& rb = o.addComponent<qm::Rigidbody>();
        rb.mass = mass;
        return rb;
    }
    void run(float seconds) {
        // Rounds, so run(1.0f / 60) is one frame even if the product falls just short of 1.
        int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) engine.step(1.0f / 60.0f);
    }
};
