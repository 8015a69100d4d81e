// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wendulix {

class Form1;

// The access keys of the option buttons and check boxes act at once, as a click does. Qt runs
// them as an animated click a tenth of a second late, after which the keys typed meanwhile would
// be undone by the late mode setup or reset.
void ConnectAccessKeys(Form1& form);

}  // namespace wendulix
