// Until the vehicle physics package measures wheel slip, the skid sound stays silent. Weak, so
// the package's own definition replaces it as soon as both are linked.
#include "vehicles/CarController.h"

[[gnu::weak]] float CarController::AverageSlipSpeed() const { return 0; }
