#pragma once

// Random whole numbers (held bill numbers), behind an interface so that tests can
// choose them.
class Random
{
public:
    virtual ~Random() = default;
    // A number in [0, bound).
    virtual int below(int bound) = 0;
};

class SystemRandom final : public Random
{
public:
    int below(int bound) override;
};
