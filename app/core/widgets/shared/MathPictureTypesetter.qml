import QtQuick
import Pexa

// The one typesetting page of the math pictures (MathPictures): it draws the
// formula waiting first, grabs its box once KaTeX's faces are in and hands
// the picture back. It lies below the pages and takes no input.
Item {
    id: setter
    objectName: "mathPictureTypesetter"
    readonly property var job: MathPictures.job
    readonly property bool working: job.key !== undefined
    width: 1600
    height: 600
    enabled: false

    MathWebView {
        id: web
        width: setter.width
        height: setter.height
        tex: setter.working ? setter.job.tex : ""
        textColor: setter.working ? setter.job.color : Theme.text
        pixelSize: setter.working ? setter.job.pixelSize : 16
        onFacesInChanged: setter.grab()
        onFailedChanged: setter.grab()
    }

    // Set when the formula is measured; the grab waits for the next frame, which shows it.
    property string measured: ""

    function grab() {
        if (!working || !web.pageReady || !(web.facesIn || web.failed))
            return
        measured = job.key
        setter.Window.window.update()
    }
    Connections {
        target: setter.Window.window
        enabled: setter.measured !== ""
        function onFrameSwapped() {
            const key = setter.measured
            setter.measured = ""
            if (key !== setter.job.key)
                return
            const w = web.boxWidth
            const h = web.boxHeight
            const failed = web.failed
            if (!web.grabToImage(result => MathPictures.store(key, result.image, w, h, failed)))
                MathPictures.store(key, null, w, h, true)
        }
    }
}
