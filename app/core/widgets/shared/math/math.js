"use strict";

var ERROR_COLOR = "#E00000";

// The page's one entry, called with JSON-encoded arguments: typesets `tex` (no
// delimiters) as display math in `color` at `pixelSize` CSS pixels and answers
// the box's size. KaTeX runs untrusted: no links, pictures or HTML from the TeX;
// a formula it cannot read shows its source in red.
function render(tex, color, pixelSize) {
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
    var r = box.getBoundingClientRect();
    return {
        width: Math.ceil(r.width),
        height: Math.ceil(r.height),
        failed: box.querySelector(".katex-error") !== null
    };
}

// The faces are loaded before the first formula, so its measured size is the
// drawn one; the view waits for this title (3 s at most: a face that does not
// come leaves the fallback font, not an empty view).
(function () {
    var loads = [];
    document.fonts.forEach(function (face) {
        loads.push(face.load().catch(function () { return null; }));
    });
    var ready = function () { document.title = "ready"; };
    Promise.all(loads).then(ready);
    setTimeout(ready, 3000);
})();
