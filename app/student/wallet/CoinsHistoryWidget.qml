import QtQuick
import Pexa.Student.Wallet

// One coins movement: the same card as a balance history entry.
BalanceHistoryWidget {}
