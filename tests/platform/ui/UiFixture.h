#pragma once
// A clean headless world with one screen-overlay canvas on a 1080 x 1920
// screen, and helpers that play the pointer frame by frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless/Headless.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Headless::Reset();
        platform::Input::Reset();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
        platform::UILayout::SetMissingHandler([](std::string_view path) { ADD_FAILURE() << "no element " << path; });
        canvasObject = platform::UILayout::CreateUIObject("Canvas", nullptr);
        canvas = canvasObject->AddComponent<platform::Canvas>();
        canvasObject->AddComponent<platform::CanvasScaler>();
        canvas->UpdateLayout();
    }
    void TearDown() override {
        platform::UILayout::SetMissingHandler({});
        platform::Headless::Reset();
        platform::Input::Reset();
        platform::EventSystem::Reset();
        platform::Screen::Reset();
    }

    static platform::RectTransform* Rect(platform::GameObject* o) {
        return dynamic_cast<platform::RectTransform*>(o->transform());
    }
    // An image of the given size, centred at a layout position of the parent.
    platform::GameObject* AddImage(const std::string& name, platform::GameObject* parent, platform::Vector2 pos,
                                   platform::Vector2 size) {
        platform::GameObject* o = platform::UILayout::CreateUIObject(name, parent ? parent : canvasObject);
        Rect(o)->SetAnchoredPosition(pos);
        Rect(o)->SetSizeDelta(size);
        o->AddComponent<platform::Image>();
        return o;
    }
    // One frame with the pointer held or not at a screen point.
    void Frame(bool held, platform::Vector2 at, float delta = 1.0f / 60.0f) {
        platform::InputState s;
        s.pointerHeld = held;
        s.pointerPosition = at;
        platform::Input::SetState(s);
        platform::Headless::Step(delta);
    }
    void Tap(platform::Vector2 at) {
        Frame(true, at);
        Frame(false, at);
    }

    platform::GameObject* canvasObject = nullptr;
    platform::Canvas* canvas = nullptr;
};
