#pragma once
#include <initializer_list>

// Every collider sits on one of 32 layers; a query names the layers it tests as a mask with one bit a
// layer, so a drag can test only the board's tiles while another test sees only soldiers.
struct Layers {
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;  // the layer of a collider nobody placed
    static constexpr int kAll = -1;     // a mask of every layer
    static constexpr int kNone = 0;     // a mask of no layer

    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < kCount; }
    // The mask of one layer; an invalid layer has an empty mask and is never tested.
    static constexpr int Mask(int layer) {
        return IsValid(layer) ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
    }
    static constexpr int Mask(std::initializer_list<int> layers) {
        unsigned bits = 0;
        for (int layer : layers) bits |= static_cast<unsigned>(Mask(layer));
        return static_cast<int>(bits);
    }
    static constexpr bool Contains(int mask, int layer) {
        return (static_cast<unsigned>(mask) & static_cast<unsigned>(Mask(layer))) != 0;
    }
};
