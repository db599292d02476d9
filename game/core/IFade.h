#pragma once

// Something that covers the screen by an amount: 0 clear, 1 covered.
class IFade {
public:
    virtual ~IFade() = default;
    virtual float Range() const = 0;
    virtual void SetRange(float value) = 0;
};
