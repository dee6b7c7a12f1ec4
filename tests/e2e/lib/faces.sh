# Sourced by the end-to-end tests that watch the buttons of the main window:
# the face each button shows, compared pixel for pixel with the committed
# bitmaps. Needs $source (the source folder) and $work (a scratch folder).

# Each button: its face set, then x, y, width and height on the main window.
declare -A button=(
  [503]="pri 14 4 77 36" [506]="ser 98 4 66 36" [505]="lig 171 4 97 36" [504]="bd 275 4 71 36"
  [501]="aju 467 4 84 36" [502]="sai 561 4 69 36"
  [509]="top 43 391 32 31" [510]="pre 81 391 28 31" [511]="lis 115 391 44 31"
  [512]="nex 165 391 28 31" [513]="bot 199 391 32 31" [514]="tem 238 391 44 31"
)

# shows WINDOW ID STATE: waits up to three seconds for the button of the
# main window WINDOW to show the face of that state letter (f, n or d).
shows() {
  local set x y w h
  read -r set x y w h <<<"${button[$2]}"
  convert "$source/resources/${set}_$3.bmp" -crop "${w}x${h}+0+0" +repage "$work/face.png"
  for _ in $(seq 30); do
    import -window "$1" -crop "${w}x${h}+$x+$y" +repage "$work/shown.png" 2>/dev/null
    [[ $(compare -metric AE "$work/face.png" "$work/shown.png" null: 2>&1) == 0 ]] && return 0
    sleep 0.1
  done
  return 1
}

# click WINDOW ID: a click in the middle of a button.
click() {
  local set x y w h
  read -r set x y w h <<<"${button[$2]}"
  xdotool mousemove --window "$1" $((x + w / 2)) $((y + h / 2)) click 1
}
