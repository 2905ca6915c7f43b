.pragma library

// Colours chosen for contrast on the panel (#ffffff) and the background
// (#f4f5f7): text that carries information at least 4.5:1, the
// neighbouring months' day numbers at least 3:1. The CJK font has no bold,
// so a choice is marked by colour, never by weight.
var background = "#f4f5f7"
var panel = "#ffffff"
var line = "#dde1e6"
var text = "#1f2329"
var secondary = "#5c636d"
var neighbour = "#7f868f"
var festival = "#c8282f"
var accent = "#1b66c9"
var accentSoft = "#e3edfa"
var onAccent = "#ffffff"
var today = "#b35c00"
var eventMark = "#b35c00"
var error = "#c62828"
var errorSoft = "#fdecea"
var shade = "#99000000"

// Pixel sizes on the 800×480 panel of about 7 inches.
var touch = 48
var lunarSize = 14
var bodySize = 16
var smallSize = 14
