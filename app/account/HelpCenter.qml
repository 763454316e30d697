pragma ComponentBehavior: Bound

import QtQuick
import QtMultimedia
import Pexa
import Pexa.Account

// The frequently asked questions, each a card that opens to its answer and video.
Rectangle {
    id: page
    objectName: "helpCenterPage"
    color: Theme.pictureBackground
    readonly property MyDrawerController drawer: Registry.find("MyDrawerController") as MyDrawerController
    readonly property var faqs: drawer ? drawer.faqs : []

    Component.onCompleted: drawer?.loadFaqs()

    function picture(faq) { return (faq.has_media === true || faq.has_media === 1) && faq.media && faq.media.length > 0 ? faq.media[0].url || "" : "" }

    function play(card) {
        if (card.playsInWebView) {
            page.drawer?.openFaqWebVideo(card.videoUrl)
            return
        }
        AppOverlay.showLoading()
        if (preparer.source.toString() === card.videoUrl)
            preparer.source = ""
        preparer.source = card.videoUrl
    }

    function failed() {
        if (!AppOverlay.loading)
            return // told once
        AppOverlay.closeLoading()
        AppOverlay.showSnackBar(Translation.t("The video could not be played"), true)
    }

    // Prepares a direct video only to learn its size.
    MediaPlayer {
        id: preparer
        objectName: "faqVideoPreparer"
        onMediaStatusChanged: {
            if (mediaStatus !== MediaPlayer.LoadedMedia)
                return
            const size = metaData.value(MediaMetaData.Resolution)
            // A reply the back end opened without a picture is no video.
            if (error !== MediaPlayer.NoError || !size || size.width <= 0 || size.height <= 0) {
                page.failed()
                return
            }
            AppOverlay.closeAll()
            // The source stays: clearing it inside a player's handler crashes the back end.
            page.drawer?.openFaqVideo(source.toString(), size ? size.width : 0, size ? size.height : 0)
        }
        onErrorOccurred: page.failed()
    }

    CusAppbar {
        id: bar
        anchors.top: parent.top
        width: parent.width
        title: Translation.t("help center")
    }

    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: panel.height + 48
        clip: true
        Rectangle {
            id: panel
            y: 24
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 48, 960)
            height: cards.height + 32
            radius: 12
            color: Theme.background
            Column {
                id: cards
                objectName: "faqCards"
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Repeater {
                    model: page.faqs
                    delegate: Accordion {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: "faq" + index
                        width: cards.width
                        faq: modelData
                        questionText: Translation.name(modelData.question)
                        answerText: Translation.name(modelData.answer)
                        videoUrl: modelData.url || ""
                        pictureUrl: page.picture(modelData)
                        playsInWebView: (modelData.vimeo_uri || "") !== ""
                        onPlayRequested: page.play(card)
                        onLinkActivated: (link) => page.drawer?.openFaqLink(link)
                    }
                }
            }
        }
    }
}
