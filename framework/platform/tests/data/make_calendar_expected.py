#!/usr/bin/env python3
"""Writes CalendarExpected.inc from Python's datetime: every month from 1901 to 2036 with the day
number, weekday and day of the year of its first day and its length, and the Sundays on which the
US daylight-saving seasons of the era begin and end. Run once; the output is checked in."""
import calendar
import datetime

# Python's proleptic ordinal of a date plus this is its Julian day number.
JULIAN_FROM_ORDINAL = 1721425

out = ['// Written by make_calendar_expected.py from Python\'s datetime; do not edit.',
       '// {year, month, day number of the 1st, weekday of the 1st (1 Monday), day of the year of the 1st, days}']
out.append('constexpr CalendarMonth kCalendarMonths[] = {')
for year in range(1901, 2037):
    for month in range(1, 13):
        first = datetime.date(year, month, 1)
        out.append('    {%d, %d, %d, %d, %d, %d},' % (
            year, month, first.toordinal() + JULIAN_FROM_ORDINAL, first.isoweekday(),
            first.timetuple().tm_yday, calendar.monthrange(year, month)[1]))
out.append('};')


def sunday_on_or_before(day):
    return day - datetime.timedelta(days=day.isoweekday() % 7)


out.append('// {year, start month, start day, end day in October}')
out.append('constexpr DaylightSavingSeason kDaylightSavingSeasons[] = {')
for year in list(range(1970, 2041)) + [2100]:
    if year == 1974:
        start = datetime.date(1974, 1, 6)
    elif year == 1975:
        start = datetime.date(1975, 2, 23)
    else:
        start = sunday_on_or_before(datetime.date(year, 4, 8))
    end = sunday_on_or_before(datetime.date(year, 10, 31))
    out.append('    {%d, %d, %d, %d},' % (year, start.month, start.day, end.day))
out.append('};')
print('\n'.join(out))
