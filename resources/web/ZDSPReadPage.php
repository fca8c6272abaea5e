<?php
/* Stand-in for the device's web application (see ZDSPRead.php): every value a page shows, once,
   when the page opens. GET ?page=n. */

declare(strict_types=1);

require __DIR__ . '/ZDSPRead.php';

if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'GET')
    zdspRefuse(405, 'GET only');
zdspAnswerPageValues(zdspRequestedPage($_GET), 0);
