#pragma once
// What a caller of the property look-up may hold from one look-up to the next.

namespace wymo {

// The logarithms of the two neighbouring viscosities of a liquid table that a look-up last read,
// held for the next: the look-ups of a step, and the steps after it, mostly fall between the same
// two points. A look-up whose two table values equal the held ones bit for bit takes the held
// logarithms, exactly what it would compute; any other computes and holds its own.
struct HeldViscosityLogs {
    bool held = false;
    double lower = 0.0, upper = 0.0;        // the key: the table viscosities, Pa s
    double ln_lower = 0.0, ln_upper = 0.0;  // their natural logarithms
};

}  // namespace wymo
