pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Pexa
import Pexa.Teacher.Home

// The yearly chart of the teacher home: four months of figures at a time, the
// arrows stepping through the months and the years. Every size follows the
// window's width `w`; the chart fills the width it is given.
Item {
    id: chart
    objectName: "chartWidget"
    property real w: AppShell.width
    property real windowHeight: Window.height > 0 ? Window.height : 768
    readonly property bool large: Constans.isLargeScreen
    readonly property HomeTeacherController home: Registry.find("HomeTeacherController") as HomeTeacherController
    // The same controller for its signals: the linter does not take its type for a QObject.
    readonly property var events: home
    readonly property bool loading: home ? home.isLoadingChart : true
    readonly property int year: home ? home.year : 2023
    // The months shown: 0 is January to April, 1 May to August, 2 September to December.
    property int window: 0

    readonly property real reserved: large ? w / 13 : w / 12
    readonly property real padding: large ? w / 80 : w / 40
    readonly property real lineWidth: large ? w / 150 : w / 80

    width: parent ? parent.width : w
    implicitHeight: header.height + panel.anchors.topMargin + panel.height

    function step(s) {
        if (s.window === undefined)
            return
        chart.window = s.window
        if (s.year !== undefined && chart.home)
            chart.home.loadChart(s.year)
    }

    // Each load ends with a new chart of the figures held.
    Connections {
        target: chart.events
        function onHomeDataChanged() { chart.window = 0 }
    }

    Item {
        id: header
        width: parent.width
        height: Math.max(title.implicitHeight, arrows.implicitHeight)

        Label {
            id: title
            objectName: "chartTitle"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: Translation.t("Chart")
            font.weight: Font.Medium
            font.pixelSize: chart.large ? chart.w / 41.7 : chart.w / 19
        }

        // Left to right in both languages.
        Row {
            id: arrows
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            // At the end of the reading direction.
            x: chart.LayoutMirroring.enabled ? 0 : parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            readonly property real iconSize: yearText.font.pixelSize * 1.3

            IconButton {
                objectName: "chartBack"
                anchors.verticalCenter: parent.verticalCenter
                width: arrows.iconSize
                height: width
                text: Translation.t("Previous months")
                asset: "assets/images/page_previous.svg"
                vector: true
                onClicked: chart.step(ChartRules.back(chart.window, chart.year))
            }
            Label {
                id: yearText
                objectName: "chartYear"
                anchors.verticalCenter: parent.verticalCenter
                text: String(chart.year)
                font.pixelSize: chart.large ? chart.w / 46.3 : chart.w / 30
            }
            Item { width: 8; height: 1 }
            IconButton {
                objectName: "chartForward"
                anchors.verticalCenter: parent.verticalCenter
                width: arrows.iconSize
                height: width
                text: Translation.t("Next months")
                asset: "assets/images/page_next.svg"
                vector: true
                onClicked: chart.step(ChartRules.forward(chart.window, chart.year))
            }
        }
    }

    Item {
        id: panel
        anchors.top: header.bottom
        anchors.topMargin: chart.padding
        width: parent.width
        height: width / (chart.large ? 2 : 1.5)

        LoaderView {
            objectName: "chartLoader"
            visible: chart.loading
            width: parent.width
            height: chart.large ? chart.windowHeight / 8 : chart.windowHeight / 4
            y: (parent.height - height) / 2
        }

        Rectangle {
            objectName: "chartPanel"
            visible: !chart.loading
            anchors.fill: parent
            radius: 18
            color: Theme.chartPanel
            // A chart reads left to right in both languages.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true

            Item {
                id: plot
                objectName: "chartPlot"
                x: chart.padding + chart.reserved
                y: chart.padding + bottomLabelSize.height / 2
                // Room on the right for half the edge's month.
                width: parent.width - x - chart.padding - chart.reserved / 2
                height: parent.height - y - chart.padding - chart.reserved
                readonly property var layout: ChartRules.layout(chart.home ? chart.home.chart : [], chart.window,
                                                                width, height)

                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.color: Theme.chartBorder
                    border.width: 1
                }

                // The smoothed curve may swing past the range: cut it at the border.
                Item {
                    x: -chart.lineWidth / 2
                    y: -chart.lineWidth / 2
                    width: plot.width + chart.lineWidth
                    height: plot.height + chart.lineWidth
                    clip: true
                    Shape {
                        objectName: "chartCurve"
                        x: chart.lineWidth / 2
                        y: chart.lineWidth / 2
                        width: plot.width
                        height: plot.height
                        layer.enabled: true
                        layer.samples: 4
                        ShapePath {
                            strokeColor: "transparent"
                            fillGradient: LinearGradient {
                                x1: 0
                                y1: 0
                                x2: 0
                                y2: plot.height
                                GradientStop { position: 0; color: Theme.chartFillTop }
                                GradientStop { position: 1; color: Theme.chartFillBottom }
                            }
                            PathSvg { path: plot.layout.area }
                        }
                        ShapePath {
                            fillColor: "transparent"
                            strokeColor: Theme.chartFillTop
                            strokeWidth: chart.lineWidth
                            capStyle: ShapePath.RoundCap
                            joinStyle: ShapePath.RoundJoin
                            PathSvg { path: plot.layout.line }
                        }
                    }
                }

                // Made only at the figures: never one per whole value of the range.
                Repeater {
                    model: plot.layout.left
                    Label {
                        required property var modelData
                        objectName: "chartLeftLabel"
                        x: -chart.reserved
                        y: modelData.y - height / 2
                        width: chart.reserved - chart.padding / 2
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        text: modelData.text
                        color: Theme.chartLabel
                        font.weight: Font.DemiBold
                        font.pixelSize: chart.large ? chart.w / 52.1 : chart.w / 34.5
                    }
                }
                Repeater {
                    model: plot.layout.bottom
                    Label {
                        required property var modelData
                        objectName: "chartBottomLabel"
                        visible: modelData.key !== ""
                        x: modelData.x - width / 2
                        y: plot.height + 10
                        text: modelData.key === "" ? "" : Translation.t(modelData.key)
                        color: Theme.chartLabel
                        font.weight: Font.Bold
                        font.pixelSize: bottomLabelSize.font.pixelSize
                    }
                }
                TextMetrics {
                    id: bottomLabelSize
                    font.pixelSize: chart.large ? chart.w / 52.1 : chart.w / 29.5
                    text: "0"
                }
            }
        }
    }
}
