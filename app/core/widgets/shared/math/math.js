"use strict";

var ERROR_COLOR = "#E00000";
var renders = 0;

// The box's size now, and whether KaTeX could not read the formula.
function measure() {
    var box = document.getElementById("box");
    var r = box.getBoundingClientRect();
    return {
        width: Math.ceil(r.width),
        height: Math.ceil(r.height),
        failed: box.querySelector(".katex-error") !== null
    };
}

// The box goes out as the title, "box <width> <height> <failed 0|1> <faces in 0|1>":
// the view reads it there, so no script answer is pending when a view goes away.
function tell(m, facesIn) {
    document.title = "box " + m.width + " " + m.height + " " + (m.failed ? 1 : 0) + " " + (facesIn ? 1 : 0);
}

// The page's one entry, called with JSON-encoded arguments: typesets `tex` (no
// delimiters) as display math in `color` at `pixelSize` CSS pixels and tells
// the box's size. KaTeX runs untrusted: no links, pictures or HTML from the TeX;
// a formula it cannot read shows its source in red.
function render(tex, color, pixelSize) {
    var mine = ++renders;
    var box = document.getElementById("box");
    box.style.color = String(color);
    box.style.fontSize = Number(pixelSize) + "px";
    try {
        katex.render(String(tex), box, {
            displayMode: true,
            throwOnError: false,
            errorColor: ERROR_COLOR,
            trust: false,
            strict: "ignore",
            maxExpand: 200,
            maxSize: 20,
            output: "html"
        });
    } catch (e) {
        // Not a parse error (those KaTeX shows itself): the source, as text.
        var source = document.createElement("span");
        source.className = "katex-error";
        source.style.color = ERROR_COLOR;
        source.textContent = String(tex);
        box.replaceChildren(source);
    }
    tell(measure(), false);
    // Faces the formula uses load only now: once they are in, the box again
    // (unless a newer formula came meanwhile).
    document.fonts.ready.then(function () {
        if (mine === renders)
            tell(measure(), true);
    });
}

// Only the faces a formula uses are fetched, when it is drawn: asking for all
// of them in every view kept pages loading.
document.title = "ready";
