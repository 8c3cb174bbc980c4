#pragma once

// One second-order filter section in direct form I, for the 24,000 Hz audio
// of the program. Coefficients are already divided by a0.
class Biquad {
 public:
  // Low-pass at 2,700 Hz with quality factor `q`.
  static Biquad lowPass(double q);
  // High-pass at 300 Hz, quality factor 0.70710678.
  static Biquad highPass() { return highPass(0.70710678); }
  // High-pass at 300 Hz with quality factor `q`.
  static Biquad highPass(double q);

  // The coefficients, divided by a0: y = b0·x + b1·x1 + b2·x2 − a1·y1 − a2·y2.
  struct Coefficients {
    double b0, b1, b2, a1, a2;
  };
  Coefficients coefficients() const { return {b0_, b1_, b2_, a1_, a2_}; }

  // The next output sample; moves the section's state on.
  double process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
