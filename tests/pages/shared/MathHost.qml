import QtQuick
import QtQuick.Controls
import QtWebEngine
import Pexa

// Formulas in math views of their own, with the root view's direction and
// font; probe() runs a script in one view's page for the tests.
Control {
    id: host
    font.family: AppShell.fontFamily
    LayoutMirroring.enabled: AppShell.rightToLeft
    LayoutMirroring.childrenInherit: true
    property list<string> formulas: []
    property real viewWidth: 600
    property var answers: ({})
    property int answered: 0

    background: Rectangle {
        color: Theme.pageGround
    }
    Column {
        id: column
        x: 20
        y: 20
        width: host.viewWidth
        spacing: 12
        Repeater {
            id: repeater
            model: host.formulas
            delegate: Rectangle {
                id: row
                required property string modelData
                required property int index
                width: parent ? parent.width : 0
                height: math.height + 16
                color: Theme.background
                border.color: Theme.cardBorder
                MathView {
                    id: math
                    objectName: "math" + row.index
                    y: 8
                    width: parent.width - 16
                    x: 8
                    tex: row.modelData
                    color: Theme.brand
                    pixelSize: 24
                }
            }
        }
    }

    function view(index: int): MathView {
        const row = repeater.itemAt(index)
        return row ? row.children[0] as MathView : null
    }
    function probe(index: int, script: string) {
        const web = view(index).webView as WebEngineView
        web.runJavaScript(script, result => {
            const all = host.answers
            all[index] = result
            host.answers = all
            host.answered++
        })
    }
}
