#!/usr/bin/env python3
"""The soak's judgement of growth on made-up samples: a leak fails it, a
step that stays flat and the spikes of dialogs open at a sample do not."""
import unittest

# growth.py stands beside this file, whose folder Python searches first.
import growth

WARM = 500
ALLOWED = 4096


def stream(rss, descriptors=lambda n: 12, threads=lambda n: 4, start=0):
    """Samples every ten inputs from 0 to 990 of one start of the program."""
    return [(start, n, rss(n), descriptors(n), threads(n)) for n in range(0, 1000, 10)]


class Judge(unittest.TestCase):
    CASES = [
        # name, samples, fails on
        ("flat", stream(lambda n: 40000), []),
        ("a dialog open at some samples", stream(lambda n: 40000 + (6000 if n % 70 == 0 else 0)), []),
        ("one step of 7 MB that stays", stream(lambda n: 40000 + (7000 if n >= 720 else 0)), []),
        ("two steps that stay", stream(lambda n: 40000 + (3000 if n >= 600 else 0) + (3000 if n >= 880 else 0)), []),
        ("growth before warm-up", stream(lambda n: 20000 + min(n, WARM) * 40), []),
        ("a leak of 100 kB every ten inputs", stream(lambda n: 40000 + n * 10), ["resident memory"]),
        ("a leak under the spikes of dialogs",
         stream(lambda n: 40000 + n * 10 + (6000 if n % 70 == 0 else 0)), ["resident memory"]),
        ("a leak too small to count", stream(lambda n: 40000 + n * 5), []),
        ("a descriptor left open", stream(lambda n: 40000, descriptors=lambda n: 12 + (n >= 900)), ["descriptors"]),
        ("a thread left running", stream(lambda n: 40000, threads=lambda n: 4 + (n >= 700)), ["threads"]),
    ]

    def test_cases(self):
        for name, rows, expected in self.CASES:
            with self.subTest(name):
                failures, _ = growth.judge(rows, WARM, ALLOWED)
                self.assertEqual([f.split(" grew")[0] for f in failures], expected, failures)

    def test_only_the_start_running_at_warm_up_is_judged(self):
        # A later start begins low again: its samples are not the first one's.
        rows = stream(lambda n: 40000) + stream(lambda n: 60000 + n * 10, start=800)
        rows = [row for row in rows if row[0] == 0 and row[1] < 800 or row[0] == 800 and row[1] >= 800]
        failures, _ = growth.judge(rows, WARM, ALLOWED)
        self.assertEqual(failures, [])


if __name__ == "__main__":
    unittest.main()
