#pragma once
// A number plate's national format, which is also the currency its number is valued in.
enum class Country { Russia = 0, Ukraine = 1 };
