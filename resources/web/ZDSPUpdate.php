<?php
/* Stand-in for the device's web application (see ZDSPRead.php): the values of a page written
   after the sequence number the browser last saw, and the current sequence number.
   GET ?page=n&seq=s. */

declare(strict_types=1);

require __DIR__ . '/ZDSPRead.php';

if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'GET')
    zdspRefuse(405, 'GET only');
$page = zdspRequestedPage($_GET);
$since = $_GET['seq'] ?? '0';
if (!is_string($since) || !preg_match('/^[0-9]{1,15}$/D', $since))
    zdspRefuse(400, 'malformed sequence number');
zdspAnswerPageValues($page, (int) $since);
