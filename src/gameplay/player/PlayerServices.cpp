/*
 * Builds the one shared hook table on the first call.
 */
#include "gameplay/player/PlayerServices.h"

PlayerServices& PlayerServices::Get() {
    static PlayerServices services;
    return services;
}
