#pragma once
// The picture of flyabout: the Torvik flight-controller board seen from above, drawn by code
// (500 x 375 pixels, 24-bit): the board with its mounting holes, the processor, the Pellix
// attitude module on top, the receiver input and PWM output pin rows, the GPS and link
// connectors and the status LEDs.
#include <QImage>

[[nodiscard]] QImage flightControllerBoard();
