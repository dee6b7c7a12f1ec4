#!/usr/bin/env python3
"""find_picture.py SCREEN PICTURE: prints "X Y", the top-left corner of the
first place (row by row) where SCREEN holds PICTURE pixel for pixel, or
exits with 1 when it holds it nowhere. Both are read through ImageMagick's
convert as 8-bit RGB."""
import subprocess
import sys


def pixels(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True, text=True)
    width, height = map(int, size.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    rows = [raw[y * width * 3:(y + 1) * width * 3] for y in range(height)]
    return width, height, rows


def main():
    screen_width, screen_height, screen = pixels(sys.argv[1])
    width, height, picture = pixels(sys.argv[2])
    for top in range(screen_height - height + 1):
        start = 0
        while True:
            # Candidates are where the picture's first row starts on a pixel.
            at = screen[top].find(picture[0], start)
            if at < 0:
                break
            start = at + 1
            if at % 3 or at // 3 + width > screen_width:
                continue
            left = at
            if all(screen[top + y][left:left + width * 3] == picture[y] for y in range(1, height)):
                print(left // 3, top)
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
