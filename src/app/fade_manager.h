#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/widgets.h"

namespace skirmish {

// Full-screen colour fades over a picture that covers the screen.
class FadeManager : public engine::Component {
public:
    static constexpr int kFadeIn = 2;
    static constexpr int kFadeOutThenIn = 1;

    engine::Ref<engine::Image> fadeImage;
    engine::Color _color = engine::colors::black;  // the picture's own colour, taken at start

    void Start() override;

    // Shows the picture and fades over `fadetime` seconds: mode 2 fades in (the picture clears
    // and hides), mode 1 darkens and then clears at once, any other mode fades out (the picture
    // stays opaque).
    void FadeNow(float fadetime, int mode);

private:
    engine::Routine FadeIn(float length);
    engine::Routine FadeOut(float length);
    engine::Routine FadeOutThenIn(float length);
    void SetAlpha(float alpha);
    bool colorCaptured_ = false;
};

}  // namespace skirmish
