#pragma once
// Registers the remote-configuration and house-promotion components.
namespace ls {
void registerPromoComponents();
}
