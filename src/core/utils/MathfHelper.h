#pragma once

/// Angle and range clamping for the weapons and the scope camera.
class MathfHelper {
public:
    /// The value clamped into [min, max], the upper bound applied first: min wins when min > max.
    static float Range(float value, float min, float max);
    /// One turn into [0, 360]: 800 gives 440, -400 gives -40.
    static float Range360(float value);
    /// An Euler angle clamped into the range between a and b, given in either order. A range across the zero
    /// direction (-30 to 30) keeps an angle inside it in the 0 to 360 form (-10 comes back as 350) and sends an
    /// angle in the gap to the nearer bound.
    static float EulerRange(float value, float a, float b);
};
