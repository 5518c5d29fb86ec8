import { createParser } from 'eventsource-parser';
import { describe, expect, it } from 'vitest';
import type { ChatMessage } from './chatRecords';
import { applyRunEvent, finishRunMessage, runEventOf } from './runEvents';
import { toolInfo, writeSucceeded } from './toolLabels';

const data = (event: object) => `data: ${JSON.stringify(event)}\n\n`;
const started = data({ type: 'RUN_STARTED', threadId: 't', runId: 'r' });
const finished = data({ type: 'RUN_FINISHED' });
const text = (delta: string) => data({ type: 'TEXT_MESSAGE_CONTENT', messageId: 'm', delta });

/** Feeds stream text in the given chunks through an event-stream parser, as the page reads it, and closes the message at the end. */
function assemble(chunks: string[]) {
  let message: ChatMessage = { id: 'a', role: 'assistant', content: '', tools: [], streaming: true };
  let streamed = '';
  let ended = false;
  let online = false;
  let unauthorized = false;
  const seen: string[] = [];
  const parser = createParser({
    onEvent: (received) => {
      const outcome = applyRunEvent(message, runEventOf(received));
      message = outcome.message;
      streamed += outcome.text;
      ended ||= outcome.ended;
      online ||= outcome.online;
      unauthorized ||= outcome.unauthorized;
    },
  });
  for (const chunk of chunks) {
    parser.feed(chunk);
    seen.push(message.content);
  }
  return { message: finishRunMessage(message, ended), streamed, online, unauthorized, seen };
}

describe('assembling a streamed agent run', () => {
  const cases: {
    name: string;
    chunks: string[];
    expected: Partial<ChatMessage>;
    online?: boolean;
    unauthorized?: boolean;
  }[] = [
    {
      name: 'text in pieces, as the events arrive',
      chunks: [started, text('Olá, '), text('tudo certo.'), finished],
      expected: { content: 'Olá, tudo certo.', streaming: false, error: undefined },
      online: true,
    },
    {
      name: 'a block cut in the middle of a line waits for the rest',
      chunks: [started + 'data: {"type":"TEXT_MESSAGE_CONTENT","de', 'lta":"inteiro"}\n', '\n' + finished],
      expected: { content: 'inteiro', error: undefined },
    },
    {
      name: 'content stands in for a missing delta; event types in any case',
      chunks: [data({ type: 'text_message_content', content: 'sem delta' }), finished],
      expected: { content: 'sem delta' },
    },
    {
      name: 'lines with carriage returns',
      chunks: [text('a').replace(/\n/g, '\r\n'), finished.replace(/\n/g, '\r\n')],
      expected: { content: 'a', error: undefined },
    },
    {
      name: 'malformed events and other lines are skipped, the run goes on',
      chunks: [started, 'data: {not json\n\n', 'event: ping\nid: 3\n\n', 'data: 42\n\n', text('ok'), data({ type: 'STATE_DELTA' }), finished],
      expected: { content: 'ok', error: undefined },
    },
    {
      name: 'reasoning is gathered and thinking ends with it',
      chunks: [
        data({ type: 'REASONING_START' }),
        data({ type: 'REASONING_MESSAGE_START' }),
        data({ type: 'REASONING_MESSAGE_CONTENT', delta: 'Vou olhar ' }),
        data({ type: 'REASONING_MESSAGE_CONTENT', delta: 'o quadro.' }),
        data({ type: 'REASONING_MESSAGE_END' }),
        data({ type: 'REASONING_END' }),
        text('Pronto.'),
        finished,
      ],
      expected: { reasoning: 'Vou olhar o quadro.', thinking: false, content: 'Pronto.' },
    },
    {
      name: 'tool calls: arguments accumulate, text and object results',
      chunks: [
        data({ type: 'TOOL_CALL_START', toolCallId: 'c1', toolCallName: 'create_card' }),
        data({ type: 'TOOL_CALL_ARGS', toolCallId: 'c1', delta: '{"title":' }),
        data({ type: 'TOOL_CALL_ARGS', toolCallId: 'c1', delta: '"Revisar"}' }),
        data({ type: 'TOOL_CALL_END', toolCallId: 'c1' }),
        data({ type: 'TOOL_CALL_RESULT', toolCallId: 'c1', content: '✅ Tarefa criada' }),
        data({ type: 'TOOL_CALL_START', toolCallId: 'c2' }),
        data({ type: 'TOOL_CALL_RESULT', toolCallId: 'c2', content: { total: 2 } }),
        data({ type: 'TOOL_CALL_RESULT', toolCallId: 'nobody', content: 'perdido' }),
        finished,
      ],
      expected: {
        content: '',
        error: undefined,
        tools: [
          { id: 'c1', name: 'create_card', args: '{"title":"Revisar"}', result: '✅ Tarefa criada' },
          { id: 'c2', name: 'tool', args: '', result: '{\n  "total": 2\n}' },
        ],
      },
    },
    {
      name: 'a run error keeps what arrived and shows the server message',
      chunks: [text('parcial'), data({ type: 'RUN_ERROR', message: 'Modelo fora do ar' })],
      expected: { content: 'parcial', error: 'Modelo fora do ar', streaming: false },
    },
    {
      name: 'a run error without a message',
      chunks: [data({ type: 'RUN_ERROR' })],
      expected: { error: 'tevra interrompeu a transmissão.' },
    },
    {
      name: 'a 401 during the run ends it and asks for a new sign-in',
      chunks: [started, text('quase'), data({ type: 'RUN_ERROR', message: 'Sessão inválida', status: 401 })],
      expected: { content: 'quase', error: 'Sessão inválida', streaming: false, thinking: false },
      unauthorized: true,
    },
    {
      name: 'an event written over several data lines',
      chunks: [started, 'data: {"type":"TEXT_MESSAGE_CONTENT",\ndata: "delta":"em duas linhas"}\n\n', finished],
      expected: { content: 'em duas linhas', error: undefined },
    },
    {
      name: 'a stream that breaks mid-run keeps its text and says it was cut',
      chunks: [started, text('metade da resp'), 'data: {"type":"TEXT_MES'],
      expected: { content: 'metade da resp', error: 'tevra interrompeu a transmissão.' },
    },
    {
      name: 'a run with nothing in it',
      chunks: [started, finished],
      expected: { content: '', error: 'Não recebemos uma resposta. Tente novamente.' },
    },
    {
      name: 'a stream that ends with no events at all',
      chunks: [],
      expected: { error: 'Não recebemos uma resposta. Tente novamente.' },
    },
  ];

  it.each(cases)('$name', ({ chunks, expected, online = false, unauthorized = false }) => {
    const run = assemble(chunks);
    const absent = Object.keys(expected).filter((field) => expected[field as keyof ChatMessage] === undefined);
    const present = Object.fromEntries(Object.entries(expected).filter(([, value]) => value !== undefined));
    expect(run.message).toMatchObject({ ...present, streaming: false });
    for (const field of absent) expect(run.message[field as keyof ChatMessage]).toBeUndefined();
    if (online) expect(run.online).toBe(true);
    expect(run.unauthorized).toBe(unauthorized);
  });

  it('shows the text as each complete block arrives, not before', () => {
    const run = assemble([text('um '), 'data: {"type":"TEXT_MESSAGE_CONTENT","delta":"do', 'is"}\n\n', finished]);
    expect(run.seen).toEqual(['um ', 'um ', 'um dois', 'um dois']);
    expect(run.streamed).toBe('um dois');
  });
});

describe('tool labels', () => {
  it.each([
    ['create_card', 'Criar tarefa', 'write'],
    ['view_board', 'Tarefas', 'read'],
    ['get_meeting_summary', 'Resumo de reunião', 'other'],
    ['rm_rf_everything', 'Consultando dados', 'other'],
    ['constructor', 'Consultando dados', 'other'],
    ['tool', 'Consultando dados', 'other'],
  ])('%s is shown as %s (%s)', (name, label, kind) => {
    expect(toolInfo(name)).toEqual({ label, kind });
  });

  it.each([
    ['✅ feito', true],
    ['Tarefa CRIADA no quadro', true],
    ['Card movido para Done', true],
    ['Sprint finalizada', true],
    ['Tarefa atualizada', true],
    ['Não encontrei essa tarefa', false],
  ])('a write result "%s" reads as done: %s', (result, done) => {
    expect(writeSucceeded(result)).toBe(done);
  });
});
