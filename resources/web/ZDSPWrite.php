<?php
/* Stand-in for the device's web application (see ZDSPRead.php): stores a user's value of one
   parameter and gives it the next sequence number. POST page=n, key=k, value=v. */

declare(strict_types=1);

require __DIR__ . '/ZDSPRead.php';

if (($_SERVER['REQUEST_METHOD'] ?? 'GET') !== 'POST')
    zdspRefuse(405, 'POST only');
$page = zdspRequestedPage($_POST);
$key = zdspRequestedKey($_POST, $page);

$text = $_POST['value'] ?? null;
if (!is_string($text))
    zdspRefuse(400, 'malformed value');
if (preg_match('/^-?[0-9]{1,10}$/D', $text) && (int) $text >= -2147483648 && (int) $text <= 2147483647) {
    $value = (int) $text;
} elseif (!preg_match(ZDSP_MODULE_KEY, $key) && strlen($text) <= ZDSP_LONGEST_TEXT
          && preg_match('//u', $text) && !preg_match('/[\x00-\x1F\x7F]/', $text)) {
    // Targets of text controls take a short line of text; module parameters only numbers.
    $value = $text;
} else {
    zdspRefuse(400, 'malformed value');
}

$answer = zdspWithStore(true, function (array &$store) use ($key, $value, $page) {
    $store['seq'] += 1;
    $pages = $store['values'][$key]['pages'] ?? [];
    if (!in_array($page, $pages, true))
        $pages[] = $page;
    $store['values'][$key] = ['value' => $value, 'seq' => $store['seq'], 'pages' => $pages];
    return ['ok' => true, 'seq' => $store['seq'], 'key' => $key, 'value' => $value];
});
zdspAnswer(200, $answer);
