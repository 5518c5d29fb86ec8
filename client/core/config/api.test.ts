import { afterEach, describe, expect, it } from 'vitest';
import { apiBaseUrl } from './api';

function hostConfig(config: { apiOrigin?: string } | undefined) {
  Object.defineProperty(window, '__TEVRA_CONFIG__', { value: config, configurable: true });
}

afterEach(() => {
  Reflect.deleteProperty(window, '__TEVRA_CONFIG__');
});

describe('apiBaseUrl', () => {
  it('uses the origin the bundle was built for when the host names none', () => {
    expect(apiBaseUrl()).toBe('http://127.0.0.1:8420/api/v1');
    hostConfig({});
    expect(apiBaseUrl()).toBe('http://127.0.0.1:8420/api/v1');
  });

  it.each([
    ['http://127.0.0.1:39123', 'http://127.0.0.1:39123/api/v1'],
    ['https://api.example.com/', 'https://api.example.com/api/v1'],
  ])('uses the origin %s the host names at run time', (origin, base) => {
    hostConfig({ apiOrigin: origin });
    expect(apiBaseUrl()).toBe(base);
  });
});
