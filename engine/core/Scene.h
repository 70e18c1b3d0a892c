#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: its name, its build index and the objects it owns, in order of creation.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    bool IsLoaded() const { return _loaded; }

    std::vector<GameObject*> RootObjects() const;
    std::vector<GameObject*> AllObjects() const;
    size_t ObjectCount() const { return _objects.size(); }

private:
    friend class GameObject;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    // Destroys every object at once (the memory goes at the end of the frame).
    void DestroyAll();

    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
    // The roots, kept until the hierarchy changes: widgets are looked up by path from them many times a frame.
    mutable std::uint64_t _rootsStamp = UINT64_MAX;
    mutable std::vector<GameObject*> _roots;
};

} // namespace engine
