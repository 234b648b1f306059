"""Fittings of the drivable vehicles: ignition, dashboard, filler cap and fuel tank, handbrake
lever and engine sounds. Called by vehicles.py once per vehicle:

    fit(kind, root, anchors)

kind is "car", "tanker" or "moto"; root is the vehicle's root object (it holds the Vehicle,
CarController and Drivetrain components); anchors gives local positions [x, y, z] relative to the
root for "seat", "dashboard", "ignition", "handbrake", "filler", "cargo_filler" (tanker),
"kick" and "stop_button" (moto), "engine" and "exhaust". fit() may add children to root and set
fields of the root's components.

Until the ignitions and tanks are fitted this adds nothing: the vehicles drive without a tank.
"""


def fit(kind, root, anchors):
    return root
