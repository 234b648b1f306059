"""The game-time budget every per-second rate in the scene is tied to.

A game day lasts 24 real minutes (the clock's cycleDuration), so one game hour is one real minute
and one game minute is one real second. Rates in the scene are per real second; write them with
these helpers so that every rate reads as a span of game time.
"""

GAME_DAY_SECONDS = 24 * 60.0                 # real seconds per game day (cycleDuration)
GAME_HOUR_SECONDS = GAME_DAY_SECONDS / 24    # 60


def lasts_hours(amount, hours):
    """The per-second rate that uses up `amount` in `hours` game hours."""
    return round(amount / (hours * GAME_HOUR_SECONDS), 7)


def lasts_days(amount, days):
    """The per-second rate that uses up `amount` in `days` game days."""
    return lasts_hours(amount, days * 24)
