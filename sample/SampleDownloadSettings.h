#pragma once

// The sample application's download settings asset; the sample downloads nothing.
struct SampleDownloadSettings {};
