#pragma once
#include <functional>

class Object;
class Scene;

// A function of the scene design that builds an object hierarchy under parent and returns its root.
using Template = std::function<Object*(Scene&, Object* parent)>;
