#pragma once
// A value that glides from one number to another over a set time and then holds: pitch drops of a
// thud, the rise of a whoosh, a filter closing on an explosion's tail. Pitch and cut-off sweeps are
// exponential, so they move by equal musical intervals in equal times.

namespace hr::synth {

class Sweep {
  public:
    enum class Shape { Linear, Exponential };

    // An exponential sweep needs both ends above zero; otherwise it runs linearly.
    Sweep(double from, double to, double seconds, Shape shape = Shape::Exponential);

    double at(double t) const;

  private:
    double from_;
    double to_;
    double seconds_;
    Shape shape_;
};

}  // namespace hr::synth
