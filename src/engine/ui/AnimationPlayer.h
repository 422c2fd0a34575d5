#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// Named clips with lengths, played one at a time. A clip is a function of its own time in
// seconds, called every update while it plays and once more at its end.
class AnimationPlayer {
  public:
    using Apply = std::function<void(float time)>;

    void AddClip(std::string name, float length, Apply apply);
    bool HasClip(const std::string& name) const { return FindClip(name) != nullptr; }
    // The clip's length in seconds, 0 for a clip that does not exist.
    float ClipLength(const std::string& name) const;
    // Starts the clip from its beginning; logs a warning and returns false when it is missing.
    bool Play(const std::string& name);
    void Stop();
    void Update(float dt);

    bool IsPlaying() const { return playing_ != nullptr; }
    const std::string& CurrentClip() const { return current_; }
    float Time() const { return time_; }

  private:
    struct Clip {
        std::string name;
        float length;
        Apply apply;
    };
    const Clip* FindClip(const std::string& name) const;

    std::vector<Clip> clips_;
    const Clip* playing_ = nullptr;
    std::string current_;
    float time_ = 0.0f;
};

}  // namespace engine::ui
