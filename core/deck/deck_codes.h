#pragma once
// The deck's own form of the values the reader turns into the program's codes and units once it
// has read them: angles held in radians, material codes held as material numbers, the tube shape
// held as its code + 1 and the x-side option held as the program's x-side kind. The deck writer
// gives them back in the deck's form; the input listings show them so, against texts in the
// deck's code order.
#include <cstdint>

namespace wymo {

// The louvre type (160.1) whose 160.2 is a loss coefficient, not an angle: the reader leaves it
// as given.
inline constexpr int64_t LOUVRE_LOSS_COEFFICIENT = 5;

// The louvre type that a given 160.1 selects: the value rounded to the nearest whole number, on
// every road, so that the reader, the writer and the older road agree on whether 160.2 is an
// angle (4.6 is type 5, a loss coefficient).
int64_t louvre_type(double given);

// An angle the reader turned into radians (a given one above 0.00001 degree), in degrees again;
// any other value as it stands.
double deck_angle_in_degrees(double stored);

// The first deck code 1-48 that selects a material number, 0 when none does (the default fin
// material 62). The number 0, no material, is selected by code 29, the table's first empty code.
int64_t deck_material_code(double number);

// The deck's tube shape 0-2 (round, oval, flat) of the held code 1-3; any other value as it stands.
double deck_tube_shape(double stored);

// The deck's x-side option of the held x-side kind: 1 dry air is 3, 2 humid air 4, 3 another gas
// 2; any other value as it stands. A deck's 1 (or any code the reader does not know) is held as
// 1, dry air, and so shows as 3.
int64_t deck_xside_option(int64_t stored);

}  // namespace wymo
