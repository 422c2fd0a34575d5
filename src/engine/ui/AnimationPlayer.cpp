/*
 * Plays one clip at a time by calling its function with the clip's own time. Play applies time 0
 * at once, and Update then advances, clamps to the length and applies again. playing_ points into
 * clips_, so any change to that vector must stop playback first.
 */
#include "engine/ui/AnimationPlayer.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::ui {

void AnimationPlayer::AddClip(std::string name, float length, Apply apply) {
    const std::string key = name;
    Stop();  // the vector may move, so no pointer into it survives
    std::erase_if(clips_, [&](const Clip& c) { return c.name == key; });
    clips_.push_back({std::move(name), std::max(0.0f, length), std::move(apply)});
}

const AnimationPlayer::Clip* AnimationPlayer::FindClip(const std::string& name) const {
    for (const Clip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

float AnimationPlayer::ClipLength(const std::string& name) const {
    const Clip* clip = FindClip(name);
    return clip ? clip->length : 0.0f;
}

bool AnimationPlayer::Play(const std::string& name) {
    const Clip* clip = FindClip(name);
    // A missing name leaves the clip now playing untouched.
    if (!clip) {
        Log::Warning("No animation clip named " + name);
        return false;
    }
    playing_ = clip;
    current_ = name;
    time_ = 0.0f;
    if (playing_->apply) playing_->apply(0.0f);
    return true;
}

void AnimationPlayer::Stop() {
    playing_ = nullptr;
    current_.clear();
    time_ = 0.0f;
}

void AnimationPlayer::Update(float dt) {
    if (!playing_) return;
    time_ = std::min(time_ + dt, playing_->length);
    const Clip* clip = playing_;
    const bool ended = time_ >= clip->length;
    // Cleared before the last apply, so a callback that starts another clip is not undone
    // afterwards. current_ and time_ keep their values after a natural end; only Stop resets them.
    if (ended) playing_ = nullptr;
    if (clip->apply) clip->apply(time_);
}

}  // namespace engine::ui
