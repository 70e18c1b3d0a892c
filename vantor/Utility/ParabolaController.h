#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"

#include <limits>
#include <string_view>
#include <utility>
#include <vector>

// Moves its object along a chain of parabolic arcs laid through authored points (the active descendants of
// ParabolaRoot, in name order), one arc through every three consecutive points, at a given speed.
class ParabolaController : public engine::Component {
public:
    static constexpr std::string_view TypeName = "ParabolaController";
    static constexpr float NotMoving = std::numeric_limits<float>::max();

    // A profile y = a x^2 + b x + c with its vertex E and the length of the chord it was made over.
    class Parabola2D {
    public:
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
        engine::Vector2 E{};
        float Length = 0.0f;

        Parabola2D() = default;
        // Through three points. Points that share an x are first moved apart by 0.00001, 0.00002 and 0.00003.
        Parabola2D(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3);
        Parabola2D(float a_, float b_, float c_, float length);

        float f(float x) const { return a * x * x + b * x + c; }
        // The vertex; a straight profile has none and takes the middle of its chord.
        void setMetadata();
    };

    // One arc from P (A) over Q (B) to R (C).
    class Parabola3D {
    public:
        float Length = 0.0f;
        engine::Vector3 A{};
        engine::Vector3 B{};
        engine::Vector3 C{};
        Parabola2D parabola2D;
        engine::Vector3 h{};
        bool tooClose = false;

        void Set(engine::Vector3 p, engine::Vector3 q, engine::Vector3 r);
        engine::Vector3 GetPositionAtLength(float length) const;
        engine::Vector3 getHighestPoint() const;

    private:
        void Refresh();
    };

    // The path: the points and one arc per three of them.
    class ParabolaFly {
    public:
        std::vector<engine::Handle<engine::GameObject>> Points;
        std::vector<Parabola3D> parabolas;
        std::vector<float> partDuration;
        float completeDuration = 0.0f;

        ParabolaFly() = default;
        // Every active object below the root at any depth (the root excluded), by name. An even number of points
        // is rejected with an error and leaves the path empty.
        explicit ParabolaFly(engine::Transform& root);

        void RefreshTransforms(float speed);
        // The arc at `time` and the time within it; the last arc takes any rest.
        std::pair<int, float> GetParabolaIndexAtTime(float time) const;
        // Past the end of the path the position stays at its last point.
        engine::Vector3 GetPositionAtTime(float time) const;
        float GetDuration() const { return completeDuration; }
        engine::Vector3 getHighestPoint(int index) const;
        bool IsValid() const { return !parabolas.empty(); }
    };

    float Speed = 1.0f;
    engine::Handle<engine::GameObject> ParabolaRoot;
    bool Autostart = true;
    bool Animation = true;
    bool nextParbola = false;
    float animationTime = NotMoving;
    ParabolaFly parabolaFly;

    void Start() override;
    void Update() override;

    void FollowParabola();
    void StopFollow() { animationTime = NotMoving; }
    engine::Vector3 GetPositionAtTime(float time) const { return parabolaFly.GetPositionAtTime(time); }
    float GetDuration() const { return parabolaFly.GetDuration(); }
    engine::Vector3 getHighestPoint(int index) const { return parabolaFly.getHighestPoint(index); }
    const std::vector<engine::Handle<engine::GameObject>>& getPoints() const { return parabolaFly.Points; }
    void RefreshTransforms() { parabolaFly.RefreshTransforms(Speed); }

    static float DistanceToLine(const engine::Ray& ray, engine::Vector3 point);
    static engine::Vector3 ClosestPointInLine(const engine::Ray& ray, engine::Vector3 point);
};
