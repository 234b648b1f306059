#pragma once
// The calendar record: saved and loaded as one unit.
#include "engine/core/Fields.h"

enum class Weekdays { Monday = 0, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };
enum class Months {
    January = 0,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December
};

struct Year {
    int year = 0;
    /// A Months value.
    int currentMonth = 0;
    /// A Weekdays value.
    int currentWeekday = 0;
    /// Day of the month, 1 to 20.
    int day = 1;

    void Fields(FieldVisitor& f) {
        f("year", year)("currentMonth", currentMonth)("currentWeekday", currentWeekday)("day", day);
    }
    bool operator==(const Year&) const = default;
};
